// What the register fuzz targets share: a working directory of their own (in memory where the
// system has one, since registers flush to disk), emptied before every input, a user who
// answers every box with OK, and the two layouts the inputs choose from: the suite's 251-byte
// registers keyed by a word, and a small record keyed by a word and a text.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_directory.h"

#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace fuzzing {

struct Layout {
  const char* structure;
  const char* key;
  int recordSize;
};
constexpr Layout kLayouts[] = {{"w/x249", "1", 251}, {"s5/w/x3", "2/1", 11}};

class SilentUserInterface : public brolaj::StderrUserInterface {
 public:
  uint16_t ShowMessage(const std::string&, uint16_t) override { return brolaj::cmOK; }
};

inline void EnterFreshDirectory() {
  static const std::filesystem::path dir = [] {
    static SilentUserInterface ui;
    brolaj::SetUserInterface(&ui);
    return std::filesystem::path(fuzz_support::FuzzDirectory());
  }();
  std::filesystem::current_path(dir);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
}

inline void Put(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// A record of `layout` whose key fields come from `seed`.
inline std::string Probe(const Layout& layout, uint32_t seed) {
  std::string record(size_t(layout.recordSize), '\0');
  if (layout.recordSize == 251) {
    record[0] = char(seed & 0xFF);
    record[1] = char((seed >> 8) & 0xFF);
  } else {
    record[0] = char(seed % 6);
    for (int i = 1; i <= 5; ++i) record[size_t(i)] = char('A' + (seed >> i) % 3);
    record[6] = char(seed >> 8);
    record[7] = char(seed >> 16);
  }
  return record;
}

}  // namespace fuzzing
