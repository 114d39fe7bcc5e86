/*
 * Wraps a CalendarView in a window of fixed size and hands each new window to the desktop.
 */
#include "tools/calendar_window.h"

#include <memory>

#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "tools/calendar_view.h"

namespace brolaj {

CalendarWindow::CalendarWindow() : TWindow(tv::TRect(1, 1, 23, 11), "Calendar", tv::wnNoNumber) {
  flags &= uint8_t(~(tv::wfGrow | tv::wfZoom));
  growMode = 0;
  palette = tv::wpCyanWindow;
  tv::TRect r = GetExtent();
  // Leaves the frame free: 22 by 10 shrinks to 20 by 8, exactly seven day columns by two heading
  // rows and six weeks.
  r.Grow(-1, -1);
  view_ = Insert(std::make_unique<CalendarView>(r));
}

void OpenCalendar() {
  tv::TProgram* app = tv::TProgram::application;
  if (!app || !tv::TProgram::deskTop) return;
  if (auto window = app->ValidView(std::make_unique<CalendarWindow>())) {
    window->helpCtx = hcCalendar;
    tv::TProgram::deskTop->Insert(std::move(window));
  }
}

}  // namespace brolaj
