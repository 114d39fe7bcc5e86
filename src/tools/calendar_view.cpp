/*
 * Draws one month as a title row, a row of day names and six rows of weeks, and pages it by key or
 * mouse. Year and Month choose the page, and Days depends on both, so it is recomputed whenever
 * they change. The Cur fields hold the date read at construction and serve to mark today in the
 * grid.
 */
#include "tools/calendar_view.h"

#include <string>

#include "platform/dos/clock.h"

namespace brolaj {
namespace {

// Each name is padded to 10 characters, so the year fills columns 10 to 13 and the arrows land on
// 15 and 18, where HandleEvent looks for clicks.
constexpr const char* kMonthNames[12] = {"Ianuarie  ", "Februarie ", "Martie    ", "Aprilie   ",
                                         "Mai       ", "Junie     ", "Julie     ", "August    ",
                                         "Septembrie", "Octobrie  ", "Noiembrie ", "Decembrie "};
constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kDayHeader = "Du Lu Ma Mi Jo Vi Sa";
constexpr uint8_t kNormalColor = 6;
constexpr uint8_t kTodayColor = 7;

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

int32_t DaysInMonth(int32_t month, int32_t year) {
  // The month indexes the table directly and must already be 1 to 12; the paging methods keep it
  // there.
  return month == 2 && IsLeapYear(year) ? 29 : kMonthDays[month - 1];
}

int32_t FirstWeekday(int32_t month, int32_t year) {
  // Zeller's congruence starts the year in March, so January and February count as months 11 and
  // 12 of the year before.
  if (month < 3) {
    month += 10;
    year -= 1;
  } else {
    month -= 2;
  }
  const int32_t c = year / 100;
  const int32_t r = year % 100;
  // The lone 1 is the day of the month. For March 2024, month = 1, c = 20 and r = 24 give 2 + 1 +
  // 24 + 6 + 5 - 40 = -2. The remainder keeps that sign in C++, so 7 is added: 5, a Friday.
  const int32_t w = ((26 * month - 2) / 10 + 1 + r + r / 4 + c / 4 - 2 * c) % 7;
  return w < 0 ? w + 7 : w;
}

CalendarView::CalendarView(const tv::TRect& bounds) : TView(bounds) {
  options |= tv::ofSelectable;
  eventMask |= tv::evMouseAuto;
  const dos::DateTime today = dos::CurrentClock().Now();
  CurYear = today.year;
  CurMonth = today.month;
  CurDay = today.day;
  Year = CurYear;
  Month = CurMonth;
  Days = DaysInMonth(Month, Year);
}

void CalendarView::Draw() {
  const uint8_t normal = MapColor(kNormalColor);
  const uint8_t today = MapColor(kTodayColor);
  std::string year = std::to_string(Year);
  year.insert(0, year.size() < 4 ? 4 - year.size() : 0, ' ');

  tv::TDrawBuffer b;
  b.MoveChar(0, ' ', normal, size.x);
  b.MoveStr(0, std::string(kMonthNames[Month - 1]) + year + " \x1E  \x1F", normal);
  WriteLine(0, 0, size.x, 1, b);

  b.MoveChar(0, ' ', normal, size.x);
  b.MoveStr(0, kDayHeader, normal);
  WriteLine(0, 1, size.x, 1, b);

  // Starts below 1 unless the month begins on a Sunday: with the first on a Friday it is -4 and
  // reaches 1 in cell 5. Six weeks always suffice, as 6 blank cells and 31 days need 37 of the 42.
  int32_t day = 1 - FirstWeekday(Month, Year);
  for (int32_t week = 0; week < 6; ++week) {
    b.MoveChar(0, ' ', normal, size.x);
    for (int32_t cell = 0; cell < 7; ++cell, ++day) {
      if (day < 1 || day > Days) continue;
      const std::string text = (day < 10 ? " " : "") + std::to_string(day);
      const bool isToday = Year == CurYear && Month == CurMonth && day == CurDay;
      b.MoveStr(cell * 3, text, isToday ? today : normal);
    }
    WriteLine(0, week + 2, size.x, 1, b);
  }
}

void CalendarView::NextMonth() {
  // In December of the last year neither branch applies and the page stays as it is.
  if (Month < 12) {
    ++Month;
  } else if (Year < kLastCalendarYear) {
    Month = 1;
    ++Year;
  }
  Days = DaysInMonth(Month, Year);
  DrawView();
}

void CalendarView::PreviousMonth() {
  if (Month > 1) {
    --Month;
  } else if (Year > kFirstCalendarYear) {
    Month = 12;
    --Year;
  }
  Days = DaysInMonth(Month, Year);
  DrawView();
}

void CalendarView::HandleEvent(tv::TEvent& event) {
  TView::HandleEvent(event);
  if (!(state & tv::sfSelected)) return;
  if (event.what == tv::evMouseDown || event.what == tv::evMouseAuto) {
    const tv::TPoint at = MakeLocal(event.mouse.where);
    if (at.y == 0 && at.x == kUpArrowX) {
      NextMonth();
    } else if (at.y == 0 && at.x == kDownArrowX) {
      PreviousMonth();
    }
    // Clicks beside the arrows are consumed as well, whereas keys that do not page are left for
    // others.
    ClearEvent(event);
  } else if (event.what == tv::evKeyDown) {
    const uint8_t c = event.keyDown.CharCode();
    if (c == '+' || event.keyDown.keyCode == tv::kbDown) {
      NextMonth();
      ClearEvent(event);
    } else if (c == '-' || event.keyDown.keyCode == tv::kbUp) {
      PreviousMonth();
      ClearEvent(event);
    }
  }
}

}  // namespace brolaj
