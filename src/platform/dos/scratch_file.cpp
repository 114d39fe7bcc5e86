/*
 * Makes a file that only its descriptor keeps alive, and names it through /proc/self/fd. Both
 * names are built from fd_, so they are good only while this object lives.
 */
#include "platform/dos/scratch_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace dos {
namespace {

// An unnamed file in `directory`: O_TMPFILE where the file system has it, else a unique
// name that is removed at once.
int OpenUnnamed(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // These errors mean O_TMPFILE is not supported here; with others, such as a missing directory, a
  // named file would fail as well.
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  std::string pattern = directory + "/brolaj.XXXXXX";
  fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(pattern.c_str());
  return fd;
}

}  // namespace

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) ::close(fd_);
}

DosError ScratchFile::Create() {
  const char* tmp = std::getenv("TMPDIR");
  // A relative TMPDIR is passed over, as its meaning would change with the current directory.
  fd_ = tmp && *tmp == '/' ? OpenUnnamed(tmp) : -1;
  if (fd_ < 0) fd_ = OpenUnnamed("/tmp");
  if (fd_ < 0) return DosErrorFromErrno(errno);
  ::fchmod(fd_, 0600);
  path_ = "/proc/self/fd/" + std::to_string(fd_);
  dosName_ = "\\proc\\self\\fd\\" + std::to_string(fd_);
  return kOk;
}

DosError ScratchFile::ReadAll(std::string& bytes) const {
  bytes.clear();
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    // pread takes its own offset, so the descriptor's position is neither used nor moved.
    const ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == EIO ? kReadFault : DosErrorFromErrno(errno);
    if (n == 0) return kOk;
    bytes.append(buffer, size_t(n));
    at += n;
  }
}

}  // namespace dos
