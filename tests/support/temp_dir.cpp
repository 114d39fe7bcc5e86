/*
 * Gives tests scratch directories, a scoped change of the current directory, and whole-file
 * reading and writing in binary. Failures throw, except in the destructors, which drop them
 * because an exception leaving a destructor would end the program.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brolaj-test-XXXXXX").string();
  // mkdtemp creates the directory and replaces the six X in place, so `pattern` then holds the
  // real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ScopedCurrentDir::ScopedCurrentDir(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string FixturePath(const std::string& name) {
#ifdef BROLAJ_FIXTURES
  // The fallback below is a relative path, so it depends on the current directory, which a
  // ScopedCurrentDir changes.
  return std::string(BROLAJ_FIXTURES) + "/" + name;
#else
  return "tests/fixtures/" + name;
#endif
}

}  // namespace testing_support
