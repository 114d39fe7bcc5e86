// A FileSystem that passes every call to another one and fails the calls a test chooses:
// the Nth create, every write after a number of bytes (a full disk), a close, a rename
// whose path names X.dat. CI runs as root, where permission tricks prove nothing, so every
// failure that the module must survive is made here. Threads may call it at once.
//
//   FaultFileSystem faults(PosixFileSystem::Instance());
//   faults.Inject({.operation = Operation::kRename, .error = kAccessDenied, .pathPart = "X.dat"});
//   faults.SetSpaceLeft(100);  // writes fail with kDiskFull once 100 bytes were written
//   ScopedFileSystem use(faults);
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/file_system.h"

namespace dos {

enum class Operation {
  kOpen,    // OpenMode::kRead and kReadWrite
  kCreate,  // OpenMode::kCreate and kCreateNew
  kRead,
  kWrite,
  kSeek,
  kSize,
  kSync,
  kClose,
  kLock,    // the open that takes a lock
  kStatus,  // Status and StatusOf
  kSetPermissions,
  kSetOwner,
  kRename,
  kRemove,
  kLink,
  kMakeDirectory,
  kListDirectory,
  kSyncDirectory,
  kCurrentDirectory,
  kChangeDirectory,
  kFreeSpace,
  kCount,
};

struct Fault {
  Operation operation = Operation::kOpen;
  DosError error = kGeneralFailure;
  int skip = 0;   // matching calls that succeed before the first failure
  int times = 1;  // failing calls, then the operation works again; kForever never stops
  // Only calls whose path contains this text (for handle calls: the path the file was opened
  // with; for renames and links: either path). Empty: every call.
  std::string pathPart;

  static constexpr int kForever = -1;
};

class FaultFileSystem : public FileSystem {
 public:
  explicit FaultFileSystem(FileSystem& inner) : inner_(inner) {}

  void Inject(Fault fault);
  // Writes succeed until `bytes` more were written in all; the write that does not fit
  // writes what fits and fails with kDiskFull, as do all after it.
  void SetSpaceLeft(uint64_t bytes);
  // How often an operation was called, failed calls included.
  int Calls(Operation operation) const;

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

 private:
  // Counts the call and gives the error of the first fault that takes it, or kOk.
  DosError Injected(Operation operation, const std::string& path, const std::string& otherPath = {});
  std::string PathOf(Handle handle) const;
  void NoteOpen(Handle handle, const std::string& path);
  size_t TakeSpace(size_t count);
  void GiveBackSpace(size_t bytes);

  struct Active {
    Fault fault;
    int seen = 0;  // matching calls so far
  };

  FileSystem& inner_;
  mutable std::mutex mutex_;  // over what follows
  std::vector<Active> faults_;
  std::map<Handle, std::string> openPaths_;
  std::optional<uint64_t> spaceLeft_;
  std::array<int, size_t(Operation::kCount)> calls_{};
};

}  // namespace dos
