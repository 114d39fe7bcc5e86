/*
 * Builds the set of frame characters from text lines, starting from the built-in glyphs and
 * overwriting one group per accepted line. Each line is first brought to CP437, then checked, then
 * copied through a table of pointers to the fields, so a rejected or absent line leaves its
 * group's defaults in place.
 */
#include "print/frame_set.h"

#include <array>

#include "data/text_file.h"
#include "platform/text/cp437.h"

namespace brolaj {
namespace {

// A UTF-8 line (it decodes whole and holds a character above 0x7F) in CP437; other lines as
// they are.
std::string AsCp437(const std::string& line) {
  bool multiByte = false;
  for (size_t pos = 0; pos < line.size();) {
    const auto ch = text::DecodeUtf8(line, pos);
    // Box characters already in CP437 usually stop here: in DA C2 BF the first byte announces a
    // continuation byte, and C2 is not one.
    if (!ch) return line;
    multiByte = multiByte || *ch > 0x7F;
  }
  if (!multiByte) return line;
  return text::Utf8ToCp437(line).value_or(line);
}

bool Usable(const std::string& line, size_t count) {
  // Only the first `count` characters matter; whatever follows them on the line is ignored.
  if (line.size() < count) return false;
  for (size_t i = 0; i < count; ++i) {
    // Without the cast, frame characters above 0x7F would be negative where char is signed and
    // would be refused as control codes.
    if (static_cast<unsigned char>(line[i]) < 0x20 || line[i] == '\x7F') return false;
  }
  return true;
}

}  // namespace

FrameSet FrameSetFromLines(const std::vector<std::string>& lines) {
  FrameSet f;
  // In the order of the file's lines; the last two groups have two characters, so their null
  // pointers are not reached.
  const std::array<std::array<char*, 3>, 8> groups = {{
      {&f.SingleTopLeft, &f.SingleTopJunction, &f.SingleTopRight},
      {&f.SingleLeftJunction, &f.SingleCross, &f.SingleRightJunction},
      {&f.SingleBottomLeft, &f.SingleBottomJunction, &f.SingleBottomRight},
      {&f.DoubleTopLeft, &f.DoubleTopJunction, &f.DoubleTopRight},
      {&f.DoubleLeftJunction, &f.DoubleCross, &f.DoubleRightJunction},
      {&f.DoubleBottomLeft, &f.DoubleBottomJunction, &f.DoubleBottomRight},
      {&f.SingleVertical, &f.SingleHorizontal, nullptr},
      {&f.DoubleVertical, &f.DoubleHorizontal, nullptr},
  }};
  for (size_t g = 0; g < groups.size() && g < lines.size(); ++g) {
    const size_t count = g < 6 ? 3 : 2;
    const std::string line = AsCp437(lines[g]);
    if (!Usable(line, count)) continue;
    if (g == 3 && (line[1] == ' ' || line[2] == ' ' || line[1] == line[2])) continue;
    for (size_t i = 0; i < count; ++i) *groups[g][i] = line[i];
  }
  return f;
}

FrameSet LoadFrameSet(const std::string& fileName) {
  const auto lines = ReadTextFile(fileName);
  return lines ? FrameSetFromLines(*lines) : FrameSet{};
}

}  // namespace brolaj
