// The clock on the menu bar's right end: its place, the time it shows, one pulse of the
// seconds counters per second seen (however many idle passes), the minute's wrap, and its
// place in front of the rebuilt menu bar.
#include "app/clock_view.h"
#include "platform/tv/menu_bar.h"
#include "shell_fixture.h"
#include "ui/seconds_counter.h"

namespace {

using namespace shell_test;

TEST(ClockBounds, AreTheLastNineColumnsOfTheTopRow) {
  EXPECT_EQ(brolaj::ClockBounds(TRect(0, 0, 80, 25)), TRect(71, 0, 80, 1));
  EXPECT_EQ(brolaj::ClockBounds(TRect(0, 0, 132, 43)), TRect(123, 0, 132, 1));
}

class ClockViewTest : public ShellTest {};

TEST_F(ClockViewTest, ShowsTheTimeAndPulsesOncePerSecond) {
  Start();
  int32_t start = 0;
  screen.Do([&] { start = brolaj::SecondsCounter; }).Ticks(3).Do([&] {
    EXPECT_EQ(screen.TextAt(71, 0, 9), "09:05:00 ");
    EXPECT_EQ(brolaj::SecondsCounter, start + 1);  // three idle passes, one second
    EXPECT_EQ(brolaj::IdleSeconds, 1);
    clock.Advance(std::chrono::seconds(1));
  });
  screen.Ticks(2).Do([&] {
    EXPECT_EQ(screen.TextAt(71, 0, 9), "09:05:01 ");
    EXPECT_EQ(brolaj::SecondsCounter, start + 2);
    EXPECT_EQ(brolaj::IdleSeconds, 2);
    clock.Set(dos::DateTime{.year = 2024, .month = 3, .day = 15, .hour = 9, .minute = 5, .second = 59});
  });
  screen.Ticks(1).Do([&] { clock.Advance(std::chrono::seconds(1)); });
  screen.Ticks(1).Do([&] {
    EXPECT_EQ(screen.TextAt(71, 0, 9), "09:06:00 ");  // from 59 to 0 is a change too
    EXPECT_EQ(brolaj::SecondsCounter, start + 4);
  });
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(ClockViewTest, StandsInFrontOfTheRebuiltMenuBar) {
  Start();
  auto& views = app->SubViews();
  const size_t bar = app->IndexOf(TProgram::menuBar);
  ASSERT_LT(bar + 1, views.size());
  EXPECT_EQ(views[bar + 1], app->Clock());
  EXPECT_EQ(app->Clock()->GetBounds(), TRect(71, 0, 80, 1));
  // The bar's own items are still reached under the clock's row.
  screen.Key(GetAltCode('W')).Do([&] { EXPECT_TRUE(screen.Contains("Size/Move")); }).Key(kbEsc).Key(kbEsc);
  screen.Key(kbAltX);
  RunAndFinish();
}

}  // namespace
