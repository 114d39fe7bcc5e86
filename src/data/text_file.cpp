/*
 * Turns the bytes of a whole file into a list of lines and back; a failed read gives no list,
 * while an empty file gives an empty one.
 */
#include "data/text_file.h"

#include "data/file_access.h"

namespace brolaj {

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    // Dropped before the cut below, so that a CR does not count among the 255 characters.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line.substr(0, kTextLineMax));
    start = end + 1;
  }
  return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

std::optional<std::vector<std::string>> ReadTextFile(const std::string& fileName) {
  auto bytes = ReadWholeFile(fileName);
  if (!bytes) return std::nullopt;
  return SplitTextLines(*bytes);
}

}  // namespace brolaj
