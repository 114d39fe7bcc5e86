// One line of cells that a view composes before it writes it to the screen: characters and
// attributes placed from a column (`indent`), plain strings and strings whose parts between
// tildes take a second (highlight) attribute. The line grows as it is written.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/term/cell.h"

namespace tv {

class TDrawBuffer {
 public:
  TDrawBuffer() = default;
  explicit TDrawBuffer(int32_t width) { Ensure(width); }

  // `count` cells from `indent`: character `c` unless it is 0, attribute `attr` unless it is 0.
  void MoveChar(int32_t indent, uint8_t c, uint8_t attr, int32_t count);
  // The bytes of `str` from `indent`, with `attr` unless it is 0; returns their number.
  int32_t MoveStr(int32_t indent, std::string_view str, uint8_t attr);
  // `str` with its tildes removed: text outside tildes gets the low byte of `attrs`, text
  // between them the high byte. Returns the number of cells written.
  int32_t MoveCStr(int32_t indent, std::string_view str, uint16_t attrs);
  void MoveBuf(int32_t indent, std::span<const term::Cell> cells);
  void PutAttribute(int32_t indent, uint8_t attr);
  void PutChar(int32_t indent, uint8_t c);

  int32_t Size() const { return int32_t(cells_.size()); }
  std::span<const term::Cell> Cells() const { return cells_; }
  term::Cell At(int32_t i) const { return i >= 0 && i < Size() ? cells_[size_t(i)] : term::Cell{}; }

 private:
  void Ensure(int32_t width);
  std::vector<term::Cell> cells_;
};

// The visible length of a string with tilde highlighting: its length without the tildes.
int32_t CStrLen(std::string_view str);
// The hot key of such a string: the first character between tildes, upper-cased (ASCII);
// 0 when it has none.
uint8_t HotKey(std::string_view str);

}  // namespace tv
