// The screen saver's tiles on a headless screen: the grid and the gap's start on 80 x 25 and
// on other sizes, the four sub-steps of each direction (the tile's cells carried one row or
// two columns at a time, what it uncovers blank), the gap's edges and the rule against
// moving straight back, and a long random walk that never leaves the grid.
#include "tools/sliding_tiles.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/term/headless_back_end.h"
#include "platform/tv/screen.h"
#include "platform/tv/view.h"

namespace {

using brolaj::SlidingTiles;
using Direction = SlidingTiles::Direction;

// Every cell a character of its own tile: 'A' + the tile's number, attribute 0x1E.
class TilePattern : public tv::TView {
 public:
  TilePattern(int32_t width, int32_t height) : TView(tv::TRect(0, 0, width, height)) {}
  void Draw() override {
    for (int32_t y = 0; y < size.y; ++y) {
      tv::TDrawBuffer b;
      for (int32_t x = 0; x < size.x; ++x) b.MoveChar(x, Mark(x, y), 0x1E, 1);
      WriteLine(0, y, size.x, 1, b);
    }
  }
  static uint8_t Mark(int32_t x, int32_t y) { return uint8_t('A' + (x / 8 + 10 * (y / 4)) % 60); }
};

struct Screen {
  Screen(int32_t width, int32_t height) : backEnd(width, height), screen(backEnd), view(width, height) {
    screen.SetRoot(&view);
  }
  // The characters of the rectangle, row after row.
  std::string Cells(const tv::TRect& r) {
    std::string text;
    for (int32_t y = r.a.y; y < r.b.y; ++y)
      for (int32_t x = r.a.x; x < r.b.x; ++x) text += char(screen.ReadCell(x, y).ch);
    return text;
  }
  term::HeadlessBackEnd backEnd;
  tv::TScreen screen;
  TilePattern view;
};

// The tile's own characters over `r`.
std::string Tile(char mark, const tv::TRect& r) { return std::string(size_t(r.Width() * r.Height()), mark); }

TEST(SlidingTilesTest, TheGapStartsAtTheMiddleTile) {
  EXPECT_EQ(SlidingTiles(80, 25).Gap(), (tv::TPoint{40, 12})) << "column 41, row 13 counted from 1";
  EXPECT_EQ(SlidingTiles(132, 43).Gap(), (tv::TPoint{64, 20}));
}

TEST(SlidingTilesTest, EachDirectionCarriesTheTileInFourSubSteps) {
  const struct {
    Direction direction;
    tv::TRect tile;       // where the tile stands before the move
    tv::TRect afterOne;   // where it stands after one sub-step
    tv::TRect uncovered;  // blank after one sub-step
  } cases[] = {
      {Direction::kUp, {40, 8, 48, 12}, {40, 9, 48, 13}, {40, 8, 48, 9}},
      {Direction::kDown, {40, 16, 48, 20}, {40, 15, 48, 19}, {40, 19, 48, 20}},
      {Direction::kRight, {48, 12, 56, 16}, {46, 12, 54, 16}, {54, 12, 56, 16}},
      {Direction::kLeft, {32, 12, 40, 16}, {34, 12, 42, 16}, {32, 12, 34, 16}},
  };
  const tv::TRect gap(40, 12, 48, 16);
  for (const auto& c : cases) {
    Screen s(80, 25);
    const char mark = char(TilePattern::Mark(c.tile.a.x, c.tile.a.y));
    SlidingTiles tiles(80, 25);
    tiles.SubStep(s.screen, c.direction, 1);
    EXPECT_EQ(s.Cells(c.afterOne), Tile(mark, c.afterOne)) << int(c.direction);
    EXPECT_EQ(s.Cells(c.uncovered), std::string(size_t(c.uncovered.Width() * c.uncovered.Height()), ' '))
        << int(c.direction);
    EXPECT_EQ(s.screen.ReadCell(c.uncovered.a.x, c.uncovered.a.y).attr, SlidingTiles::kBlankAttr);
    for (int step = 2; step <= 4; ++step) tiles.SubStep(s.screen, c.direction, step);
    EXPECT_EQ(s.Cells(gap), Tile(mark, gap)) << int(c.direction) << ": the tile fills the gap";
    EXPECT_EQ(s.Cells(c.tile), std::string(32, ' ')) << int(c.direction) << ": its place is blank";
    tiles.EndMove(c.direction);
    EXPECT_EQ(tiles.Gap(), c.tile.a) << int(c.direction);
    EXPECT_EQ(SlidingTiles::LastMove(), c.direction);
    // Everything else as it was: the first row and the status line.
    EXPECT_EQ(s.Cells({0, 0, 8, 1}), Tile('A', {0, 0, 8, 1}));
    EXPECT_EQ(s.screen.ReadCell(79, 24).ch, TilePattern::Mark(79, 24));
  }
}

TEST(SlidingTilesTest, TheGapStaysOnTheGridAndNeverMovesStraightBack) {
  SlidingTiles tiles(80, 25);  // the gap at tile (5, 3) of 10 x 6
  tiles.EndMove(Direction::kUp);
  EXPECT_FALSE(tiles.Allowed(Direction::kDown)) << "right after a move up";
  EXPECT_TRUE(tiles.Allowed(Direction::kUp));
  tiles.EndMove(Direction::kUp);
  tiles.EndMove(Direction::kUp);  // row 0
  EXPECT_FALSE(tiles.Allowed(Direction::kUp)) << "the top row";
  for (int i = 0; i < 5; ++i) tiles.EndMove(Direction::kLeft);  // column 0
  EXPECT_EQ(tiles.Gap(), (tv::TPoint{0, 0}));
  EXPECT_FALSE(tiles.Allowed(Direction::kLeft));
  EXPECT_FALSE(tiles.Allowed(Direction::kRight)) << "right after a move left";
  EXPECT_TRUE(tiles.Allowed(Direction::kDown));
  for (int i = 0; i < 9; ++i) tiles.EndMove(Direction::kRight);
  EXPECT_FALSE(tiles.Allowed(Direction::kRight)) << "column 73 counted from 1";
  for (int i = 0; i < 5; ++i) tiles.EndMove(Direction::kDown);
  EXPECT_EQ(tiles.Gap(), (tv::TPoint{72, 20})) << "column 73, row 21 counted from 1";
  EXPECT_FALSE(tiles.Allowed(Direction::kDown));
  EXPECT_FALSE(tiles.Allowed(Direction::kUp)) << "right after a move down";
  EXPECT_EQ(tiles.Choose([] { return 3; }), Direction::kLeft);
}

TEST(SlidingTilesTest, ARandomWalkOfAnySizeNeverLeavesTheGrid) {
  for (const auto& [width, height] : {std::pair{80, 25}, std::pair{132, 43}, std::pair{8, 9}, std::pair{17, 5}}) {
    SlidingTiles tiles(width, height);
    std::minstd_rand random(7);
    for (int move = 0; move < 2000; ++move) {
      const auto direction = tiles.Choose([&] { return int(random() % 4); });
      ASSERT_TRUE(direction) << width << "x" << height;
      tiles.EndMove(*direction);
      const tv::TPoint gap = tiles.Gap();
      ASSERT_TRUE(gap.x >= 0 && gap.x + 8 <= width && gap.y >= 0 && gap.y + 4 <= height - 1)
          << width << "x" << height << " at " << gap.x << "," << gap.y;
    }
  }
  EXPECT_FALSE(SlidingTiles(8, 5).Choose([] { return 0; })) << "one tile: nowhere to go";
}

}  // namespace
