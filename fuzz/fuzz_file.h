// For the fuzz targets that read their input as a file: a file of the given name in a
// temporary directory of the process, rewritten with each input.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include "fuzz_directory.h"

namespace fuzz_support {

// Writes the input to `name` in the process's directory and returns its path.
inline std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = std::string(FuzzDirectory()) + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return path;
}

}  // namespace fuzz_support
