// The fuzz targets' own directory: made on first use, private to the process, and removed
// with everything in it when the process ends, so that replaying the corpora leaves nothing.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fuzz_support {

inline const char* FuzzDirectory() {
  // Plain bytes, no destructor: the clean-up at exit may run after the statics are gone.
  static char path[64];
  static const bool made = [] {
    std::strcpy(path, std::filesystem::exists("/dev/shm") ? "/dev/shm/brolaj-fuzz-XXXXXX" : "/tmp/brolaj-fuzz-XXXXXX");
    if (!mkdtemp(path)) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    });
    return true;
  }();
  (void)made;
  return path;
}

}  // namespace fuzz_support
