#include "data/units_of_measure.h"

#include <algorithm>

#include "data/file_access.h"
#include "platform/dos/file.h"
#include "state/module_state.h"

namespace brolaj {
namespace {

constexpr size_t kLineRead = 20;        // a line is read into a text of 20 characters
constexpr size_t kChunk = 4096;
constexpr char kEndOfFileMark = '\x1A';

std::string FileName() { return DataDir.empty() ? "UM.Dat" : DataDir + "\\UM.Dat"; }

std::string Unit(std::string_view line) {
  std::string unit(line.substr(0, std::min(line.size(), kLineRead)));
  unit.resize(kUnitWidth, ' ');
  return unit;
}

}  // namespace

std::array<std::string, kUnitCount> DefaultUnitsOfMeasure() {
  return {"???", " m ", "kg ", "buc", "l  ", "m3 ", "m2 ", " t ", "hl ", "box", "lei"};
}

std::array<std::string, kUnitCount> UnitsOfMeasure = DefaultUnitsOfMeasure();

void ApplyUnitsOfMeasure(std::string_view bytes, std::array<std::string, kUnitCount>& units) {
  bytes = bytes.substr(0, bytes.find(kEndOfFileMark));
  size_t pos = 0;
  for (size_t k = 1; k < kUnitCount && pos < bytes.size(); ++k) {
    size_t end = bytes.find('\n', pos);
    const bool lineEnded = end != std::string_view::npos;
    if (!lineEnded) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (lineEnded && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = lineEnded ? end + 1 : end;
    if (pos >= bytes.size()) break;  // the last line of the file
    units[k] = Unit(line);
  }
}

void LoadUnitsOfMeasure() {
  const std::string name = FileName();
  WaitFileAccess(name);
  dos::File file;
  if (file.Open(name, dos::OpenMode::kRead) != dos::kOk) return;
  // Ten lines and the byte after them: read until eleven line ends are in, a chunk at a time,
  // keeping of each line only the characters that count, so that no size of file matters.
  std::string kept;
  size_t lineEnds = 0, lineLength = 0;
  std::string chunk(kChunk, '\0');
  bool ended = false;
  while (!ended && lineEnds < kUnitCount) {
    size_t got = 0;
    if (file.Read(chunk.data(), chunk.size(), got) != dos::kOk || got == 0) break;
    for (size_t i = 0; i < got && lineEnds < kUnitCount; ++i) {
      const char c = chunk[i];
      if (c == kEndOfFileMark) {
        ended = true;
        break;
      }
      if (c == '\n') {
        ++lineEnds;
        lineLength = 0;
        kept += c;
      } else if (lineLength++ <= kLineRead) {
        kept += c;  // a CR before the LF is the 21st character at most
      }
    }
  }
  file.Close();
  ApplyUnitsOfMeasure(kept, UnitsOfMeasure);
}

}  // namespace brolaj
