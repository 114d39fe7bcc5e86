/*
 * Works out the moves of the sliding tiles and draws them straight on the screen's cells. Choose
 * draws a direction that the gap's position and the last move permit, SubStep shifts the
 * neighbouring tile towards the gap, and EndMove moves the gap and records the direction. SubStep
 * changes no member, so EndMove must follow the last sub-step and precede the next Choose. The gap
 * belongs to each object, while the last direction is shared by them all.
 */
#include "tools/sliding_tiles.h"

#include "platform/tv/screen.h"

namespace brolaj {
namespace {

std::optional<SlidingTiles::Direction>& Last() {
  static std::optional<SlidingTiles::Direction> last;
  return last;
}

// The gap's step in each direction, in tiles.
int32_t StepX(SlidingTiles::Direction d) {
  return d == SlidingTiles::Direction::kRight ? 1 : d == SlidingTiles::Direction::kLeft ? -1 : 0;
}
int32_t StepY(SlidingTiles::Direction d) {
  return d == SlidingTiles::Direction::kDown ? 1 : d == SlidingTiles::Direction::kUp ? -1 : 0;
}

// Relies on the order of the enum, where opposites lie two apart: kLeft is 3, and (3 + 2) % 4 = 1
// is kRight.
SlidingTiles::Direction Opposite(SlidingTiles::Direction d) { return SlidingTiles::Direction((uint8_t(d) + 2) % 4); }

}  // namespace

// The gap's members are computed from columns_ and rows_, which are declared before them and so
// are already set.
SlidingTiles::SlidingTiles(int32_t width, int32_t height)
    : columns_(width / kTileWidth), rows_((height - 1) / kTileHeight), gapColumn_(columns_ / 2), gapRow_(rows_ / 2) {}

std::optional<SlidingTiles::Direction> SlidingTiles::LastMove() { return Last(); }

bool SlidingTiles::Reverses(Direction direction) const { return Last() && *Last() == Opposite(direction); }

bool SlidingTiles::Allowed(Direction direction) const {
  if (!Inside(gapColumn_ + StepX(direction), gapRow_ + StepY(direction))) return false;
  if (!Reverses(direction)) return true;
  // Straight back only when the grid leaves no other way.
  for (const Direction other : {Direction::kUp, Direction::kRight, Direction::kDown, Direction::kLeft}) {
    if (other != direction && Inside(gapColumn_ + StepX(other), gapRow_ + StepY(other))) return false;
  }
  return true;
}

std::optional<SlidingTiles::Direction> SlidingTiles::Choose(const std::function<int()>& draw) const {
  // A single tile has no permitted move, so the loop below would never end.
  if (columns_ * rows_ < 2) return std::nullopt;
  for (;;) {
    const Direction direction = Direction(uint8_t(draw()) % 4);
    if (Allowed(direction)) return direction;
  }
}

void SlidingTiles::SubStep(tv::TScreen& screen, Direction direction, int step) const {
  const tv::TPoint gap = Gap();
  const int32_t done = step - 1;  // sub-steps already made
  switch (direction) {
    case Direction::kUp: {  // the tile above moves down one row
      // With the gap at row 12, step 1 moves rows 8 to 11 down to 9 and blanks row 8; step 4
      // starts from row 11 and ends at 12.
      const int32_t top = gap.y - kTileHeight + done;
      screen.MoveBlock(tv::TRect(gap.x, top, gap.x + kTileWidth, top + kTileHeight), {gap.x, top + 1});
      screen.BlankBlock(tv::TRect(gap.x, top, gap.x + kTileWidth, top + 1), kBlankAttr);
      break;
    }
    case Direction::kDown: {  // the tile below moves up one row
      const int32_t top = gap.y + kTileHeight - done;
      screen.MoveBlock(tv::TRect(gap.x, top, gap.x + kTileWidth, top + kTileHeight), {gap.x, top - 1});
      screen.BlankBlock(tv::TRect(gap.x, top + kTileHeight - 1, gap.x + kTileWidth, top + kTileHeight), kBlankAttr);
      break;
    }
    case Direction::kRight: {  // the tile on the right moves left two columns
      // With the gap at column 40, step 1 moves the tile from column 48 to 46 and blanks columns
      // 54 and 55; step 4 takes it from 42 to 40.
      const int32_t left = gap.x + kTileWidth - 2 * done;
      screen.MoveBlock(tv::TRect(left, gap.y, left + kTileWidth, gap.y + kTileHeight), {left - 2, gap.y});
      screen.BlankBlock(tv::TRect(left + kTileWidth - 2, gap.y, left + kTileWidth, gap.y + kTileHeight), kBlankAttr);
      break;
    }
    case Direction::kLeft: {  // the tile on the left moves right two columns
      const int32_t left = gap.x - kTileWidth + 2 * done;
      screen.MoveBlock(tv::TRect(left, gap.y, left + kTileWidth, gap.y + kTileHeight), {left + 2, gap.y});
      screen.BlankBlock(tv::TRect(left, gap.y, left + 2, gap.y + kTileHeight), kBlankAttr);
      break;
    }
  }
}

void SlidingTiles::EndMove(Direction direction) {
  gapColumn_ += StepX(direction);
  gapRow_ += StepY(direction);
  Last() = direction;
}

}  // namespace brolaj
