// A file system on which memory runs out (std::bad_alloc) when the status of a chosen name
// is asked for, in the middle of a directory's listing.
#pragma once

#include <new>
#include <string>
#include <utility>

#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"

class MemoryRunsOut : public dos::FaultFileSystem {
 public:
  explicit MemoryRunsOut(std::string name)
      : FaultFileSystem(dos::PosixFileSystem::Instance()), name_(std::move(name)) {}
  dos::DosError Status(const std::string& path, dos::FileStatus& status) override {
    if (path.ends_with("/" + name_)) throw std::bad_alloc();
    return FaultFileSystem::Status(path, status);
  }

 private:
  std::string name_;
};
