// One character cell of the text screen: a CP437 character byte and an attribute byte
// (background colour in the high nibble, foreground in the low one), as the PC's text
// buffer holds them. Every back end and the toolkit's screen buffer are grids of these.
#pragma once

#include <cstdint>

namespace term {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A cell that changed since the last frame, at column x, row y of the screen.
struct CellChange {
  int32_t x = 0;
  int32_t y = 0;
  Cell cell;
};

}  // namespace term
