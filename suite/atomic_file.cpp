/*
 * Replaces a file's content by writing a temporary neighbour, flushing it and renaming it into
 * place. The steps share one error variable that keeps the first failure, and the rename is
 * reached only while it is still 0.
 */
#include "suite/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brolaj::suite {
namespace {

std::string Failure(const std::string& what, const std::filesystem::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

mode_t NewFileMode() {
  // umask can be read only by setting it, so the old value is put back at once. A mask of 022
  // gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may accept only part of the data; the loop goes on with the rest.
    bytes.remove_prefix(size_t(written));
  }
  return true;
}

// Makes the rename itself durable; a directory that cannot be flushed does not undo it.
void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  std::string temp = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
  // mkstemp writes the chosen name back into temp, which the rename and unlink below rely on.
  const int fd = mkstemp(temp.data());
  if (fd < 0) return Failure("cannot create a temporary file for", file, errno);

  struct stat old;
  const mode_t mode = stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
  int error = 0;
  if (fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temp.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temp.c_str());
    return Failure("cannot write", file, error);
  }
  SyncDirectory(dir);
  return std::nullopt;
}

}  // namespace brolaj::suite
