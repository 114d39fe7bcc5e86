// The calendar: days of the months with the Gregorian leap years, the weekday of the first,
// the month's table with today highlighted, and paging by keys within the years 1 to 9999.
#include "tools/calendar_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/clock.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "tools/calendar_window.h"

namespace {

using brolaj::CalendarView;

// Years divisible by 100 are leap years only when 400 divides them too: 1900 and 2100 give 28
// days, 1600 and 2000 give 29. Year 4 shows the same rule carried back to the earliest years.
TEST(CalendarTest, DaysInMonthFollowTheGregorianRule) {
  const struct {
    int32_t month, year, days;
  } cases[] = {{2, 2000, 29}, {2, 1900, 28}, {2, 2100, 28}, {2, 2024, 29}, {2, 2023, 28},
               {2, 1600, 29}, {2, 4, 29},    {1, 2023, 31}, {4, 2023, 30}, {12, 9999, 31}};
  for (const auto& c : cases) EXPECT_EQ(brolaj::DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

// The first and last years the calendar accepts are both covered: 1 January of year 1 falls on a
// Monday (1), and 1 December 9999 on a Wednesday (3).
TEST(CalendarTest, WeekdayOfTheFirst) {
  const struct {
    int32_t month, year, weekday;  // 0 Sunday
  } cases[] = {{1, 2000, 6}, {1, 1900, 1}, {3, 2024, 5}, {2, 2026, 0}, {12, 2026, 2},
               {4, 2023, 6}, {1, 1, 1},    {12, 9999, 3}};
  for (const auto& c : cases) EXPECT_EQ(brolaj::FirstWeekday(c.month, c.year), c.weekday) << c.month << "/" << c.year;
}

class CalendarViewTest : public ::testing::Test {
 protected:
  // The clock is fixed at Saturday, 15 January 2000 before the window is made, so the month shown
  // and the highlighted day don't depend on the real date. The members are built in declaration
  // order, and useClock refers to clock.
  CalendarViewTest()
      : clock(dos::DateTime{.year = 2000, .month = 1, .day = 15, .dayOfWeek = 6}),
        useClock(clock),
        screen(80, 25),
        app(screen) {
    app.Init();
    // The desktop takes ownership of the window; window and view are plain pointers into it and
    // must not be deleted here.
    window = tv::TProgram::deskTop->Insert(std::make_unique<brolaj::CalendarWindow>());
    view = window->View();
  }
  // The view's rows: its interior starts at screen column 2, row 3.
  std::vector<std::string> Rows() {
    app.Screen().Flush();
    std::vector<std::string> rows;
    for (int32_t y = 0; y < 8; ++y) rows.push_back(screen.TextAt(2, 3 + y, 20));
    return rows;
  }
  // Hands the key straight to the view, past the application's event loop. A view marks an event
  // it has used as evNothing, so true means the key was consumed.
  bool Key(uint16_t code) {
    tv::TEvent e = tv::TEvent::Key(code);
    view->HandleEvent(e);
    return e.what == tv::evNothing;
  }
  // The month name and the year fill the first 14 columns of the title row; the paging arrows
  // after them are cut off.
  std::string Shown() { return Rows()[0].substr(0, 14); }

  dos::ManualClock clock;
  dos::ScopedClock useClock;
  term::HeadlessBackEnd screen;
  tv::TApplication app;
  brolaj::CalendarWindow* window = nullptr;
  CalendarView* view = nullptr;
};

TEST_F(CalendarViewTest, WindowIsASmallFixedCyanWindow) {
  EXPECT_EQ(window->GetBounds(), tv::TRect(1, 1, 23, 11));
  EXPECT_EQ(window->title, "Calendar");
  EXPECT_EQ(window->number, tv::wnNoNumber);
  EXPECT_EQ(window->flags, tv::wfMove | tv::wfClose);
  EXPECT_EQ(window->palette, tv::wpCyanWindow);
  EXPECT_EQ(view->GetBounds(), tv::TRect(1, 1, 21, 9));
}

TEST_F(CalendarViewTest, MonthStartingOnSaturdayNeedsSixWeeksAndShowsToday) {
  // The month starts on weekday 6, so six empty cells of three columns and a right-aligned "1"
  // give 19 blanks before the digit. 6 + 31 = 37 cells need six week rows, which with the title
  // and the weekday names fill all eight rows.
  const std::vector<std::string> expected = {
      "Ianuarie  2000 \u25B2  \u25BC ",
      "Du Lu Ma Mi Jo Vi Sa",
      std::string(19, ' ') + "1",
      " 2  3  4  5  6  7  8",
      " 9 10 11 12 13 14 15",
      "16 17 18 19 20 21 22",
      "23 24 25 26 27 28 29",
      "30 31" + std::string(15, ' ')};
  EXPECT_EQ(Rows(), expected);
  const uint8_t normal = (*app.GetPalette())[21];
  const uint8_t today = (*app.GetPalette())[22];
  // If both attributes were equal, the highlight checks below would prove nothing.
  ASSERT_NE(normal, today);
  // Saturday is cell 6, so its two digits stand at columns 18 and 19; the third week is row 4,
  // after the title and the weekday names.
  EXPECT_EQ(screen.AttrAt(2 + 18, 3 + 4), today);  // the 15th
  EXPECT_EQ(screen.AttrAt(2 + 19, 3 + 4), today);
  EXPECT_EQ(screen.AttrAt(2 + 15, 3 + 4), normal);  // the 14th
  // The same month of another year has no highlight.
  view->Year = 2001;
  view->Days = 31;
  // Assigning the fields draws nothing by itself, so the view is redrawn here, and Rows() is then
  // called only for its flush to the screen.
  view->DrawView();
  Rows();
  EXPECT_EQ(screen.AttrAt(2 + 18, 3 + 4), normal);
}

TEST_F(CalendarViewTest, FebruaryOf1900HasTwentyEightDays) {
  view->Year = 1900;
  view->Month = 1;
  // Days still holds January's 31 at this point, so paging has to work it out again for the new
  // month and year.
  EXPECT_TRUE(Key(tv::kbDown));
  const auto rows = Rows();
  // February 1900 starts on a Thursday: the 28th ends the fifth row, nothing follows.
  EXPECT_EQ(rows[0].substr(0, 14), "Februarie 1900");
  EXPECT_EQ(rows[6], "25 26 27 28" + std::string(9, ' '));
  EXPECT_EQ(rows[7], std::string(20, ' '));
}

TEST_F(CalendarViewTest, KeysPageThroughTheMonthsWithinTheYearsShown) {
  view->Year = 1999;
  view->Month = 12;
  EXPECT_TRUE(Key(tv::KeyForChar('+')));
  EXPECT_EQ(Shown(), "Ianuarie  2000");
  EXPECT_TRUE(Key(tv::KeyForChar('-')));
  EXPECT_EQ(Shown(), "Decembrie 1999");
  EXPECT_TRUE(Key(tv::kbUp));
  EXPECT_EQ(Shown(), "Noiembrie 1999");
  EXPECT_FALSE(Key(tv::KeyForChar('x')));  // other keys pass on

  view->Year = 1;
  view->Month = 1;
  // At either end of the range the key is still consumed, though the month stays where it is.
  EXPECT_TRUE(Key(tv::kbUp));
  EXPECT_EQ(Shown(), "Ianuarie     1");
  view->Year = 9999;
  view->Month = 12;
  EXPECT_TRUE(Key(tv::kbDown));
  EXPECT_EQ(Shown(), "Decembrie 9999");
  EXPECT_TRUE(Key(tv::kbUp));
  EXPECT_EQ(Shown(), "Noiembrie 9999");
}

}  // namespace
