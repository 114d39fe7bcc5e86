// Scroll bars: the indicator's place, arrows, page areas and dragging with the mouse, the
// keys of a bar that takes the keyboard, and the broadcasts of every change.
#include "platform/tv/scroll_bar.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace {

using namespace controltest;

std::string Column(term::HeadlessBackEnd& screen, int32_t x, int32_t y, int32_t h) {
  std::string s;
  for (int32_t i = 0; i < h; ++i) s += screen.TextAt(x, y + i, 1);
  return s;
}

class ScrollBarTest : public AppTest {
 protected:
  ScrollBarTest() : dialog(TRect(0, 0, 24, 9), "") {
    bar = dialog.Insert(std::make_unique<TScrollBar>(TRect(20, 1, 21, 7)));
    bar->options |= ofPostProcess;
    bar->SetParams(0, 0, 10, 3, 1);
  }
  // The bar's column on the screen: dialog row 1 is screen row 2.
  std::string Bar() { return Column(screen, 20, 2, 6); }
  RecordingDialog dialog;
  TScrollBar* bar;
};

TEST_F(ScrollBarTest, IndicatorShowsTheValue) {
  screen.Do([&] { EXPECT_EQ(Bar(), "▲■▒▒▒▼"); });
  screen.Do([&] { bar->SetValue(5); }).Ticks(1).Do([&] { EXPECT_EQ(Bar(), "▲▒▒■▒▼"); });
  screen.Do([&] { bar->SetValue(99); }).Ticks(1).Do([&] {
    EXPECT_EQ(bar->value, 10);
    EXPECT_EQ(Bar(), "▲▒▒▒■▼");
  });
  screen.Do([&] { bar->SetRange(0, 0); }).Ticks(1).Do([&] { EXPECT_EQ(Bar(), "▲▓▓▓▓▼"); }).Key(kbEsc);
  Run(dialog);
}

TEST_F(ScrollBarTest, ClicksOnArrowsAndPagesAndDraggingTheIndicator) {
  screen.Click(20, 7).Do([&] { EXPECT_EQ(bar->value, 1); });  // down arrow
  screen.Click(20, 5).Do([&] { EXPECT_EQ(bar->value, 4); });  // page below the indicator
  screen.Click(20, 2).Do([&] { EXPECT_EQ(bar->value, 3); });  // up arrow
  screen.Mouse(20, 6, term::kMouseLeft).Ticks(12).Mouse(20, 6, 0).Do([&] {
    // Held on the page area: repeats until the indicator reaches the mouse (6, then 9).
    EXPECT_EQ(bar->value, 9);
  });
  // Dragging the indicator to the second row of the track: (1 x 10 + 1) / 3 = 3.
  screen.Mouse(20, 6, term::kMouseLeft).Mouse(20, 4, term::kMouseLeft).Mouse(20, 4, 0).Do([&] {
    EXPECT_EQ(bar->value, 3);
    EXPECT_GE(dialog.Count(cmScrollBarClicked), 5u);
  });
  screen.Key(kbEsc);
  Run(dialog);
}

TEST_F(ScrollBarTest, TakesTheKeysOfItsDirection) {
  screen.Key(kbDown).Key(kbDown).Do([&] { EXPECT_EQ(bar->value, 2); });
  screen.Key(kbPgDn).Do([&] { EXPECT_EQ(bar->value, 5); });
  screen.Key(kbCtrlPgDn).Do([&] { EXPECT_EQ(bar->value, 10); });
  screen.Key(kbPgUp).Key(kbUp).Do([&] { EXPECT_EQ(bar->value, 6); });
  screen.Key(kbCtrlPgUp).Do([&] { EXPECT_EQ(bar->value, 0); });
  screen.Key(kbRight).Do([&] { EXPECT_EQ(bar->value, 0); });  // not its direction
  screen.Key(kbEsc);
  Run(dialog);
  EXPECT_EQ(dialog.Count(cmScrollBarChanged), 7u);
}

TEST(HorizontalScrollBarTest, DrawsAcrossAndTakesLeftRightHomeEnd) {
  Painter p(8, 1);
  auto* bar = p.Add(std::make_unique<TScrollBar>(TRect(0, 0, 8, 1)));
  bar->SetParams(0, 0, 4, 2, 1);
  EXPECT_EQ(p.Row(0, 8), "◄■▒▒▒▒▒►");
  Press(*bar, kbRight);
  Press(*bar, kbCtrlRight);
  EXPECT_EQ(bar->value, 3);
  Press(*bar, kbEnd);
  EXPECT_EQ(bar->value, 4);
  EXPECT_EQ(p.Row(0, 8), "◄▒▒▒▒▒■►");
  Press(*bar, kbHome);
  EXPECT_EQ(bar->value, 0);
}

}  // namespace
