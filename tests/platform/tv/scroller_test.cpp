// Scrollers: the limit sets the bars' ranges and page steps, the bars move the picture,
// ScrollTo stays within the limits, and a subclass with fixed columns gets its own page
// steps back whenever the view is exposed again.
#include "platform/tv/scroller.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "platform/tv/scroll_bar.h"

namespace {

using namespace controltest;

// Draws "r<row>c<column>" of the picture on every row; the first `fixed` columns of the
// picture never scroll sideways, as a report's account column.
class Picture : public TScroller {
 public:
  Picture(const TRect& bounds, TScrollBar* h, TScrollBar* v, int32_t fixed)
      : TScroller(bounds, h, v), fixed(fixed) {}
  void Draw() override {
    for (int32_t y = 0; y < size.y; ++y) {
      TDrawBuffer b;
      b.MoveChar(0, ' ', MapColor(1), size.x);
      b.MoveStr(0, "r" + std::to_string(delta.y + y) + "c" + std::to_string(delta.x), 0);
      WriteLine(0, y, size.x, 1, b);
    }
  }
  void SetLimit(int32_t x, int32_t y) override {
    ++limitCalls;
    TScroller::SetLimit(x, y);
    if (hScrollBar) hScrollBar->SetStep(size.x - fixed - 1, hScrollBar->arStep);
  }
  int32_t fixed;
  int limitCalls = 0;
};

class ScrollerTest : public AppTest {
 protected:
  ScrollerTest() : dialog(TRect(0, 0, 16, 8), "") {
    h = dialog.Insert(std::make_unique<TScrollBar>(TRect(1, 6, 11, 7)));
    v = dialog.Insert(std::make_unique<TScrollBar>(TRect(11, 1, 12, 6)));
    h->options |= ofPostProcess;
    v->options |= ofPostProcess;
    picture = dialog.Insert(std::make_unique<Picture>(TRect(1, 1, 11, 6), h, v, 3));
    picture->SetLimit(100, 50);
  }
  RecordingDialog dialog;
  TScrollBar* h;
  TScrollBar* v;
  Picture* picture;
};

TEST_F(ScrollerTest, LimitSetsTheBars) {
  EXPECT_EQ(v->maxVal, 45);  // 50 rows, 5 shown
  EXPECT_EQ(v->pgStep, 4);   // a view less one row
  EXPECT_EQ(h->maxVal, 90);
  EXPECT_EQ(h->pgStep, 6);   // the subclass: 10 columns less 3 fixed, less one
}

TEST_F(ScrollerTest, BarsMoveThePicture) {
  screen.Do([&] { EXPECT_EQ(screen.TextAt(1, 2, 10), "r0c0      "); });
  screen.Key(kbPgDn).Key(kbDown).Key(kbRight).Do([&] {
    EXPECT_EQ(picture->delta, (TPoint{1, 5}));
    EXPECT_EQ(screen.TextAt(1, 2, 10), "r5c1      ");
    EXPECT_EQ(screen.TextAt(1, 6, 10), "r9c1      ");
  });
  screen.Key(kbCtrlPgDn).Key(kbEnd).Do([&] { EXPECT_EQ(picture->delta, (TPoint{90, 45})); });
  screen.Key(kbEsc);
  Run(dialog);
}

TEST_F(ScrollerTest, ScrollToStaysWithinTheLimits) {
  picture->ScrollTo(200, -5);
  EXPECT_EQ(picture->delta, (TPoint{90, 0}));
  picture->SetLimit(20, 8);  // a smaller picture brings the view back into it
  EXPECT_EQ(picture->delta, (TPoint{10, 0}));
}

TEST_F(ScrollerTest, ExposingSetsTheLimitsAgain) {
  const int before = picture->limitCalls;
  screen.Key(kbEsc);
  Run(dialog);  // inserted into the desktop: exposed
  EXPECT_GT(picture->limitCalls, before);
  EXPECT_EQ(h->pgStep, 6);
}

TEST(ScrollerWithoutBarsTest, KeepsItsOwnDelta) {
  TScroller s(TRect(0, 0, 10, 4), nullptr, nullptr);
  s.SetLimit(30, 10);
  s.ScrollTo(25, 3);
  EXPECT_EQ(s.delta, (TPoint{20, 3}));
}

}  // namespace
