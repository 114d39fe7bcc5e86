// The screen saver's picture: the screen cut into tiles of 8 columns by 4 rows from its
// top-left corner (on 80 x 25: ten by six, every row but the status line's), one of them the
// gap. A move slides the tile beside the gap into it in four sub-steps, one row or two
// columns at a time, and blanks what it uncovers; the gap then stands where the tile was.
// The gap never leaves the grid and never moves straight back (unless nothing else is left,
// on a screen too small for the rule). The last move's direction is kept between runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/tv/geometry.h"

namespace tv {
class TScreen;
}

namespace brolaj {

class SlidingTiles {
 public:
  // The side of the gap whose tile slides in: the direction in which the gap moves.
  enum class Direction : uint8_t { kUp, kRight, kDown, kLeft };
  static constexpr int32_t kTileWidth = 8;
  static constexpr int32_t kTileHeight = 4;
  static constexpr int kSubSteps = 4;
  static constexpr uint8_t kBlankAttr = 0x07;

  // The grid over a screen of `width` by `height` cells, the gap at its middle tile (column
  // 41, row 13 of the 80 x 25 screen, counted from 1).
  SlidingTiles(int32_t width, int32_t height);

  // The gap's top-left cell.
  tv::TPoint Gap() const { return {gapColumn_ * kTileWidth, gapRow_ * kTileHeight}; }
  bool Allowed(Direction direction) const;
  // A direction drawn with `draw` (0 to 3 for up, right, down, left) again and again until
  // it is allowed; none on a grid of one tile.
  std::optional<Direction> Choose(const std::function<int()>& draw) const;
  // Sub-step `step` (1 to 4) of the move in `direction` on `screen`.
  void SubStep(tv::TScreen& screen, Direction direction, int step) const;
  // The move is done: the gap stands where the tile was.
  void EndMove(Direction direction);

  // The last move of any run, or none before the first.
  static std::optional<Direction> LastMove();

 private:
  bool Inside(int32_t column, int32_t row) const { return column >= 0 && column < columns_ && row >= 0 && row < rows_; }
  bool Reverses(Direction direction) const;

  int32_t columns_;
  int32_t rows_;
  int32_t gapColumn_;
  int32_t gapRow_;
};

}  // namespace brolaj
