// A list file read back for comparison with text written by hand: its lines in UTF-8 (codes
// from 0x80 as their CP437 glyphs; codes below, such as the form feed, as they are), split at
// CR LF; and CP437 bytes from UTF-8 text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/cp437.h"
#include "support/temp_dir.h"

namespace testing_support {

inline std::string Cp(const std::string& utf8) { return *text::Utf8ToCp437(utf8); }

inline std::vector<std::string> Lines(const std::filesystem::path& path) {
  const std::string bytes = ReadFile(path);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    std::string line;
    for (char c : bytes.substr(start, end - start)) {
      if (static_cast<unsigned char>(c) < 0x80) line += c;
      else text::AppendUtf8(line, text::Cp437ToUnicode(static_cast<uint8_t>(c)));
    }
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

}  // namespace testing_support
