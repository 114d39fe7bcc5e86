// The one seam between the DOS layer and the operating system. Every file operation of
// platform/dos goes through the FileSystem in use, so a test can install one that fails
// chosen calls (fault_file_system.h) and watch the module cope. Paths here are Linux paths
// (UTF-8); DOS names are resolved into them by dos_path.h before any call.
//
//   FaultFileSystem faults(PosixFileSystem::Instance());
//   ScopedFileSystem use(faults);          // every dos:: call now goes through `faults`
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dos_error.h"

namespace dos {

// Opening an existing file takes only a regular file, without waiting: a FIFO, a device or a
// socket in place of one of the suite's files is refused (kAccessDenied) at once, where an
// open that waits for a writer would hang the program. kReadStream is for the one name the
// user gives knowing it is a pipe or a device.
enum class OpenMode {
  kRead,        // an existing regular file, for reading only (a read-only file opens too)
  kReadWrite,   // an existing regular file, for reading and writing (the streams' stOpen)
  kReadStream,  // an existing file, pipe or device, for reading only; may wait for a writer
  kReadNoLink,  // as kRead, and refused (kAccessDenied) when the name is a symbolic link
  kReadWriteNoLink,  // as kReadWrite, and refused (kAccessDenied) when the name is a symbolic link
  kCreate,     // create, or truncate an existing file (stCreate)
  kCreateNew,  // create a file that must not exist yet (kFileExists if it does)
};

struct FileStatus {
  bool isDirectory = false;
  uint32_t permissions = 0;  // the mode's permission bits (07777)
  int64_t size = 0;
  int64_t modified = 0;      // seconds since the epoch
  int64_t modifiedNanoseconds = 0;  // within that second
  uint64_t inode = 0;        // the file's identity: a file renamed over it has another
  uint64_t device = 0;       // the file system holding it; with the inode, names one file
  uint32_t owner = 0;        // user and group ids
  uint32_t group = 0;
};

class FileSystem {
 public:
  using Handle = int;

  virtual ~FileSystem() = default;

  virtual DosError Open(const std::string& path, OpenMode mode, Handle& handle) = 0;
  // Reads until `count` bytes or the end of the file; `done` says how many came.
  virtual DosError Read(Handle handle, void* buffer, size_t count, size_t& done) = 0;
  // Writes all `count` bytes or fails; `done` says how many were written before the failure.
  virtual DosError Write(Handle handle, const void* buffer, size_t count, size_t& done) = 0;
  virtual DosError Seek(Handle handle, int64_t position) = 0;  // from the start
  virtual DosError Size(Handle handle, int64_t& size) = 0;
  virtual DosError Sync(Handle handle) = 0;
  // The handle is released even when the result is an error.
  virtual DosError Close(Handle handle) = 0;
  // Opens the regular file `path` to hold an exclusive lock on it, and takes the lock; never
  // waits: kLockViolation while another open of the file (in any process, this one too) holds
  // one, kAccessDenied for anything but a regular file (a symbolic link is not followed). The
  // lock lasts until `handle` is closed.
  virtual DosError Lock(const std::string& path, Handle& handle) = 0;
  virtual DosError StatusOf(Handle handle, FileStatus& status) = 0;  // the open file's status

  virtual DosError Status(const std::string& path, FileStatus& status) = 0;  // follows links
  virtual DosError SetPermissions(const std::string& path, uint32_t permissions) = 0;
  virtual DosError SetOwner(const std::string& path, uint32_t owner, uint32_t group) = 0;
  virtual DosError Rename(const std::string& from, const std::string& to) = 0;  // replaces `to`
  virtual DosError Remove(const std::string& path) = 0;
  virtual DosError Link(const std::string& existing, const std::string& newPath) = 0;
  virtual DosError MakeDirectory(const std::string& path) = 0;
  // Every entry of the directory, "." and ".." included, in no particular order.
  virtual DosError ListDirectory(const std::string& path, std::vector<std::string>& names) = 0;
  virtual DosError SyncDirectory(const std::string& path) = 0;
  virtual DosError CurrentDirectory(std::string& path) = 0;  // absolute
  virtual DosError ChangeDirectory(const std::string& path) = 0;
  // Bytes that an ordinary user may still write on the file system holding `path`.
  virtual DosError FreeSpace(const std::string& path, uint64_t& bytes) = 0;
};

// The file system in use: the real one unless a test installed another.
FileSystem& CurrentFileSystem();
// Installs `fs` (not owned) and returns the one it replaces; nullptr restores the real one.
FileSystem* SetFileSystem(FileSystem* fs);

// Installs a file system for the lifetime of this object.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem& fs) : previous_(SetFileSystem(&fs)) {}
  ~ScopedFileSystem() { SetFileSystem(previous_); }
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

}  // namespace dos
