// The calendar window (command cmCalendar): a small cyan window on the desktop with one
// month's table of days, that can be moved and closed but not resized or zoomed. Every
// command opens another one; each lives until the user closes it.
#pragma once

#include <cstdint>

#include "platform/tv/window.h"

namespace brolaj {

class CalendarView;

constexpr uint16_t hcCalendar = 1070;

class CalendarWindow : public tv::TWindow {
 public:
  // (1, 1, 23, 11), "Calendar", no number; the month view fills the interior.
  CalendarWindow();

  CalendarView* View() const { return view_; }

 private:
  CalendarView* view_ = nullptr;
};

// Opens a calendar window (help context 1070) on the desktop when it is valid. Throws
// std::bad_alloc when memory runs out, for the application's report.
void OpenCalendar();

}  // namespace brolaj
