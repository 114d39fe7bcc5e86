/*
 * Reads the start of a regular file and reports the size of the whole, returning a message on
 * failure and none on success.
 */
#include "suite/read_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace brolaj::suite {

std::optional<std::string> ReadFileStart(const std::filesystem::path& file, size_t maxBytes, std::string& bytes,
                                         uint64_t& size) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return "cannot open " + file.string() + ": " + std::strerror(errno);
  struct stat status {};
  // Checked on the open handle, so the answer concerns the very file that is read.
  if (fstat(fileno(in), &status) != 0 || !S_ISREG(status.st_mode)) {
    std::fclose(in);
    return file.string() + " is not a regular file";
  }
  size = uint64_t(status.st_size);
  bytes.assign(std::min<uint64_t>(size, maxBytes), '\0');
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
  const bool failed = std::ferror(in);
  // Saved before fclose, which may overwrite errno.
  const int error = errno;
  std::fclose(in);
  if (failed) return "cannot read " + file.string() + ": " + std::strerror(error);
  bytes.resize(got);
  return std::nullopt;
}

}  // namespace brolaj::suite
