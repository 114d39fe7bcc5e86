/*
 * Classifies the name given for an output and writes to those that are streams.
 * ResolveOutputTarget turns the DOS name into a Linux path, then tries the standard streams, a
 * missing name, a plain entry and last a link, returning at the first that fits. The standard
 * streams come first because their names are themselves links, which would otherwise be followed
 * to whatever they stand for at the moment.
 */
#include "platform/dos/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/dos/dos_path.h"
#include "platform/dos/system_failure.h"
#include "platform/text/cp437.h"

namespace dos {
namespace {

// The names under which Linux gives a process its own standard streams.
constexpr std::array<std::string_view, 3> kStandardOutputPaths = {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"};
constexpr std::array<std::string_view, 3> kStandardErrorPaths = {"/dev/stderr", "/dev/fd/2", "/proc/self/fd/2"};

bool Among(std::string_view path, const auto& paths) {
  for (std::string_view p : paths)
    if (path == p) return true;
  return false;
}

// Expects the mode of an entry that is no link, or of a link's final target; a link's own mode
// would come out as kFile.
OutputKind KindOf(mode_t mode) {
  if (S_ISFIFO(mode) || S_ISCHR(mode)) return OutputKind::kStream;
  if (S_ISSOCK(mode)) return OutputKind::kSocket;
  if (S_ISBLK(mode)) return OutputKind::kBlockDevice;
  if (S_ISDIR(mode)) return OutputKind::kDirectory;
  return OutputKind::kFile;
}

// The absolute path that `path` leads to, every link followed.
std::optional<std::string> RealPath(const std::string& path) {
  // Given no buffer, realpath allocates the result with malloc, so free has to release it.
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

bool StatusOf(std::string_view name, struct stat& st) {
  std::string path;
  return ResolveDosName(name, path) == kOk && ::stat(path.c_str(), &st) == 0;
}

// Whether `name` is a symbolic link in an existing directory that the name lookup cannot
// follow (a loop).
bool IsLinkLoop(std::string_view name) {
  const size_t split = name.find_last_of("\\/");
  std::string directory;
  // The separator stays with the directory: "\x" splits into "\" and "x", where dropping it would
  // leave an empty directory name.
  const std::string_view dosDirectory = split == std::string_view::npos ? "." : name.substr(0, split + 1);
  if (ResolveDosName(dosDirectory, directory) != kOk) return false;
  const std::string_view last = split == std::string_view::npos ? name : name.substr(split + 1);
  struct stat st;
  // lstat looks at the link itself; following a loop would only fail.
  return ::lstat(JoinDiskPath(directory, text::Cp437ToUtf8(last)).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

bool AcceptsOutput(OutputKind kind) {
  return kind == OutputKind::kFile || kind == OutputKind::kStream || kind == OutputKind::kStandardOutput ||
         kind == OutputKind::kStandardError;
}

DosError ResolveOutputTarget(std::string_view name, OutputTarget& target) {
  // These values stand as they are for a new file: kFile, under the name as given.
  target = {OutputKind::kFile, std::string(name)};
  std::string path;
  if (const DosError e = ResolveDosName(name, path); e != kOk) {
    if (!IsLinkLoop(name)) return e;
    target.kind = OutputKind::kDanglingLink;
    return kOk;
  }
  if (Among(path, kStandardOutputPaths)) {
    target.kind = OutputKind::kStandardOutput;
    return kOk;
  }
  if (Among(path, kStandardErrorPaths)) {
    target.kind = OutputKind::kStandardError;
    return kOk;
  }
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? kOk : DosErrorFromErrno(errno);  // a new file
  if (!S_ISLNK(st.st_mode)) {
    target.kind = KindOf(st.st_mode);
    return kOk;
  }
  const auto real = RealPath(path);
  if (!real || ::stat(real->c_str(), &st) != 0) {
    target.kind = OutputKind::kDanglingLink;
    return kOk;
  }
  // The caller writes by DOS name, so a link's target needs one too.
  const auto dosName = DiskPathToDos(*real);
  if (!dosName) return kPathNotFound;
  target.kind = KindOf(st.st_mode);
  target.name = *dosName;
  return kOk;
}

bool SameExistingFile(std::string_view a, std::string_view b) {
  struct stat first, second;
  // Inode numbers repeat between file systems, so the device must agree as well. A name that
  // cannot be reached equals nothing, not even itself.
  return StatusOf(a, first) && StatusOf(b, second) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

DosError WriteToStream(std::string_view name, std::string_view bytes) {
  std::string path;
  if (const DosError e = ResolveDosName(name, path); e != kOk) return e;
  int fd;
  // Without O_CREAT a name that has gone is an error, not a new regular file; O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  do fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    NoteSystemFailure(errno);
    return DosErrorFromErrno(errno);
  }
  DosError error = kOk;
  for (size_t done = 0; done < bytes.size() && error == kOk;) {
    // A pipe may take only part: if 4 of 10 bytes go, done is 4 and the next write offers the
    // other 6. An interrupted write is tried again from the same place.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += size_t(n);
    } else if (n < 0 && errno != EINTR) {
      NoteSystemFailure(errno);
      error = errno == EIO ? kWriteFault : DosErrorFromErrno(errno);
    }
  }
  // A failing close counts only when the writes went well, so the first error is the one returned.
  if (::close(fd) != 0 && errno != EINTR && error == kOk) error = kWriteFault;
  return error;
}

}  // namespace dos
