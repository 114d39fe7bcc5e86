// The calendar's month table: the month's name and year with two arrows that page through
// the months, the day names from Sunday, and six weeks of days with today highlighted.
// "+" or Down, or a click on the up arrow, shows the next month; "-" or Up, or a click on
// the down arrow, the previous one; a held button repeats. Paging stays within the years
// 1 to 9999, and leap years follow the Gregorian rule.
#pragma once

#include <cstdint>

#include "platform/tv/view.h"

namespace brolaj {

constexpr int32_t kFirstCalendarYear = 1;
constexpr int32_t kLastCalendarYear = 9999;

// Days of `month` (1-12) of `year`.
int32_t DaysInMonth(int32_t month, int32_t year);
// The weekday of the first of the month, 0 for Sunday.
int32_t FirstWeekday(int32_t month, int32_t year);

class CalendarView : public tv::TView {
 public:
  // Shows the current month; today's date is read from the clock now.
  explicit CalendarView(const tv::TRect& bounds);

  // In the window's entries 6 (normal) and 7 (today).
  void Draw() override;
  void HandleEvent(tv::TEvent& event) override;

  // One month on or back, within the years the calendar shows.
  void NextMonth();
  void PreviousMonth();

  // Columns of the arrows on row 0.
  static constexpr int32_t kUpArrowX = 15;
  static constexpr int32_t kDownArrowX = 18;

  int32_t Year;
  int32_t Month;
  int32_t CurYear;
  int32_t CurMonth;
  int32_t CurDay;
  int32_t Days;
};

}  // namespace brolaj
