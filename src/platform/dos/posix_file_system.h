// The real file system: the FileSystem seam implemented with POSIX calls, errno turned into
// DOS codes (I/O errors become read or write faults, a full disk kDiskFull). Interrupted
// calls are repeated; short reads and writes are continued until done.
#pragma once

#include "platform/dos/file_system.h"

namespace dos {

class PosixFileSystem : public FileSystem {
 public:
  static PosixFileSystem& Instance();

  DosError Open(const std::string& path, OpenMode mode, Handle& handle) override;
  DosError Read(Handle handle, void* buffer, size_t count, size_t& done) override;
  DosError Write(Handle handle, const void* buffer, size_t count, size_t& done) override;
  DosError Seek(Handle handle, int64_t position) override;
  DosError Size(Handle handle, int64_t& size) override;
  DosError Sync(Handle handle) override;
  DosError Close(Handle handle) override;
  DosError Lock(const std::string& path, Handle& handle) override;
  DosError StatusOf(Handle handle, FileStatus& status) override;
  DosError Status(const std::string& path, FileStatus& status) override;
  DosError SetPermissions(const std::string& path, uint32_t permissions) override;
  DosError SetOwner(const std::string& path, uint32_t owner, uint32_t group) override;
  DosError Rename(const std::string& from, const std::string& to) override;
  DosError Remove(const std::string& path) override;
  DosError Link(const std::string& existing, const std::string& newPath) override;
  DosError MakeDirectory(const std::string& path) override;
  DosError ListDirectory(const std::string& path, std::vector<std::string>& names) override;
  DosError SyncDirectory(const std::string& path) override;
  DosError CurrentDirectory(std::string& path) override;
  DosError ChangeDirectory(const std::string& path) override;
  DosError FreeSpace(const std::string& path, uint64_t& bytes) override;
};

}  // namespace dos
