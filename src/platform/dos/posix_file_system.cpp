/*
 * Carries out the FileSystem operations with Linux calls and turns their results into DOS codes.
 * Calls that may block, such as open, read, write and fsync, go through Retrying; LastError,
 * TransferError and Check note errno for later reporting before they translate it. The object
 * holds no state: a handle is a plain descriptor, which the caller owns from a successful Open or
 * Lock until Close. When either of those two fails, it has closed what it opened and left the
 * caller's handle unchanged.
 */
#include "platform/dos/posix_file_system.h"

#include <dirent.h>
#include <sys/file.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/dos/system_failure.h"

namespace dos {
namespace {

// Repeats a call that failed with EINTR; returns its result.
template <typename Call>
auto Retrying(Call call) {
  // Fits only calls that return -1 on failure and set errno. The whole lambda runs again, so it
  // must not change what it captures.
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

// Has to come before any other call that could change errno, such as a close.
DosError LastError() {
  NoteSystemFailure(errno);
  return DosErrorFromErrno(errno);
}

// An I/O error means a different thing on each side of a transfer.
DosError TransferError(DosError ioFault) {
  const DosError error = LastError();
  // errno is read a second time here, so noting and translating it must leave it as it was.
  return errno == EIO ? ioFault : error;
}

// For calls that return 0 on success; one that returns a count or a descriptor does not fit.
DosError Check(int result) { return result == 0 ? kOk : LastError(); }

FileStatus StatusFrom(const struct stat& st) {
  FileStatus status;
  status.isDirectory = S_ISDIR(st.st_mode);
  status.permissions = st.st_mode & 07777;
  status.size = st.st_size;
  status.modified = st.st_mtim.tv_sec;
  status.modifiedNanoseconds = st.st_mtim.tv_nsec;
  status.inode = uint64_t(st.st_ino);
  status.device = uint64_t(st.st_dev);
  status.owner = st.st_uid;
  status.group = st.st_gid;
  return status;
}

}  // namespace

PosixFileSystem& PosixFileSystem::Instance() {
  static PosixFileSystem instance;
  return instance;
}

DosError PosixFileSystem::Open(const std::string& path, OpenMode mode, Handle& handle) {
  const bool readOnly = mode == OpenMode::kRead || mode == OpenMode::kReadStream || mode == OpenMode::kReadNoLink;
  const bool noLink = mode == OpenMode::kReadNoLink || mode == OpenMode::kReadWriteNoLink;
  // kReadStream stays out because it may be a pipe and may wait; the two creating modes are not
  // checked either.
  const bool regularOnly = mode == OpenMode::kRead || mode == OpenMode::kReadWrite || noLink;
  // For example, kReadNoLink ends up with O_RDONLY, O_CLOEXEC, O_NOFOLLOW and O_NONBLOCK, and
  // kCreateNew with O_RDWR, O_CLOEXEC, O_CREAT and O_EXCL.
  int flags = (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
  if (noLink) flags |= O_NOFOLLOW;
  if (mode == OpenMode::kCreate) flags |= O_CREAT | O_TRUNC;
  if (mode == OpenMode::kCreateNew) flags |= O_CREAT | O_EXCL;
  // Without waiting: a FIFO with no writer would block the open until one comes.
  if (regularOnly) flags |= O_NONBLOCK;
  // The process's umask narrows 0666 for a new file; the mode is ignored for an existing one.
  const int fd = Retrying([&] { return ::open(path.c_str(), flags, 0666); });
  // A socket, or a device with nothing behind it, is no file either.
  if (fd < 0) return (regularOnly && errno == ENXIO) || (noLink && errno == ELOOP) ? kAccessDenied : LastError();
  if (regularOnly) {
    // Only a regular file is one of the suite's files; reads of it then wait as usual.
    struct stat st;
    // Keeps the first check that fails, so a single close below serves them all. The type is
    // checked on the open descriptor, not the name, which could lead elsewhere by then.
    DosError refused = kOk;
    if (::fstat(fd, &st) != 0) refused = LastError();
    else if (!S_ISREG(st.st_mode)) refused = kAccessDenied;
    else if (const int status = ::fcntl(fd, F_GETFL); status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
      refused = LastError();
    if (refused != kOk) {
      ::close(fd);
      return refused;
    }
  }
  handle = fd;
  NoteSystemFailure(0);  // what failed before is not why this file's later calls fail
  return kOk;
}

DosError PosixFileSystem::Read(Handle handle, void* buffer, size_t count, size_t& done) {
  done = 0;
  while (done < count) {
    const ssize_t n = Retrying([&] { return ::read(handle, static_cast<char*>(buffer) + done, count - done); });
    if (n < 0) return TransferError(kReadFault);
    // The end of the file is no error: asking for 8 bytes of a 5-byte file gives kOk with done at
    // 5, so callers must compare done with count.
    if (n == 0) break;
    done += size_t(n);
  }
  return kOk;
}

DosError PosixFileSystem::Write(Handle handle, const void* buffer, size_t count, size_t& done) {
  done = 0;
  while (done < count) {
    const ssize_t n =
        Retrying([&] { return ::write(handle, static_cast<const char*>(buffer) + done, count - done); });
    if (n < 0) return errno == EBADF ? kAccessDenied : TransferError(kWriteFault);  // opened for reading
    // No progress and no errno: taken as a full disk, since trying again could loop for ever.
    if (n == 0) return kDiskFull;
    done += size_t(n);
  }
  return kOk;
}

DosError PosixFileSystem::Seek(Handle handle, int64_t position) {
  // A position past the end is accepted; writing there leaves a gap that reads as zeros.
  return ::lseek(handle, off_t(position), SEEK_SET) < 0 ? kSeekError : kOk;
}

DosError PosixFileSystem::Size(Handle handle, int64_t& size) {
  struct stat st;
  if (::fstat(handle, &st) != 0) return LastError();
  size = st.st_size;
  return kOk;
}

DosError PosixFileSystem::Sync(Handle handle) {
  return Retrying([&] { return ::fsync(handle); }) == 0 ? kOk : TransferError(kWriteFault);
}

DosError PosixFileSystem::Close(Handle handle) {
  // Linux releases the descriptor even when close reports EINTR, so it is never repeated.
  if (::close(handle) == 0 || errno == EINTR) return kOk;
  return TransferError(kWriteFault);
}

DosError PosixFileSystem::Lock(const std::string& path, Handle& handle) {
  // O_NONBLOCK: a FIFO planted under the name must not stop the program in open.
  const int fd = Retrying([&] { return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); });
  // With O_NOFOLLOW, ELOOP is how open reports that the name is a symbolic link.
  if (fd < 0) return errno == ELOOP ? kAccessDenied : LastError();
  struct stat st;
  DosError error = ::fstat(fd, &st) != 0 ? LastError() : S_ISREG(st.st_mode) ? kOk : kAccessDenied;
  // flock belongs to this one open of the file, so a second Lock in the same process is refused
  // too, and closing the descriptor gives the lock up. An exclusive lock does not need the file
  // open for writing.
  if (error == kOk) error = Check(Retrying([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }));
  if (error != kOk) {
    ::close(fd);
    return error;
  }
  handle = fd;
  return kOk;
}

DosError PosixFileSystem::StatusOf(Handle handle, FileStatus& status) {
  struct stat st;
  if (::fstat(handle, &st) != 0) return LastError();
  status = StatusFrom(st);
  return kOk;
}

DosError PosixFileSystem::Status(const std::string& path, FileStatus& status) {
  struct stat st;
  // Asking whether a file is there is no failure to report.
  if (::stat(path.c_str(), &st) != 0) return DosErrorFromErrno(errno);
  status = StatusFrom(st);
  return kOk;
}

DosError PosixFileSystem::SetPermissions(const std::string& path, uint32_t permissions) {
  return Check(::chmod(path.c_str(), mode_t(permissions)));
}

DosError PosixFileSystem::SetOwner(const std::string& path, uint32_t owner, uint32_t group) {
  return Check(::chown(path.c_str(), uid_t(owner), gid_t(group)));
}

DosError PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  return Check(::rename(from.c_str(), to.c_str()));
}

// unlink takes no directories, so this removes files and links only.
DosError PosixFileSystem::Remove(const std::string& path) { return Check(::unlink(path.c_str())); }

DosError PosixFileSystem::Link(const std::string& existing, const std::string& newPath) {
  return Check(::link(existing.c_str(), newPath.c_str()));
}

DosError PosixFileSystem::MakeDirectory(const std::string& path) {
  return Check(::mkdir(path.c_str(), 0777));
}

DosError PosixFileSystem::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.c_str()), ::closedir);
  if (!dir) return LastError();
  names.clear();
  for (;;) {
    // readdir returns null both at the end and on failure; only an errno cleared beforehand tells
    // them apart.
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (!entry) return errno == 0 ? kOk : TransferError(kReadFault);
    names.emplace_back(entry->d_name);
  }
}

DosError PosixFileSystem::SyncDirectory(const std::string& path) {
  const int fd = Retrying([&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return LastError();
  // Some file systems cannot flush a directory (EINVAL); their entries need no flush.
  const int result = Retrying([&] { return ::fsync(fd); });
  // Judged before the close, which could overwrite errno.
  const DosError error = result == 0 || errno == EINVAL ? kOk : TransferError(kWriteFault);
  ::close(fd);
  return error;
}

DosError PosixFileSystem::CurrentDirectory(std::string& path) {
  std::string buffer(256, '\0');
  // ERANGE means the buffer is too short, so it grows from 256 to 512, 1024 and on until the path
  // fits.
  while (!::getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return LastError();
    buffer.resize(buffer.size() * 2);
  }
  // Copies up to the terminator; assigning the whole buffer would keep its trailing zero bytes in
  // the path.
  path.assign(buffer.c_str());
  return kOk;
}

DosError PosixFileSystem::ChangeDirectory(const std::string& path) { return Check(::chdir(path.c_str())); }

DosError PosixFileSystem::FreeSpace(const std::string& path, uint64_t& bytes) {
  struct statvfs st;
  if (::statvfs(path.c_str(), &st) != 0) return LastError();
  // f_bavail leaves out the blocks reserved for root and counts in units of f_frsize: 1000 blocks
  // of 4096 bytes give 4096000. Widening first keeps the product in 64 bits.
  bytes = uint64_t(st.f_bavail) * st.f_frsize;
  return kOk;
}

}  // namespace dos
