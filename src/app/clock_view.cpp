/*
 * Update samples the time and keeps it as text, while Draw only paints the kept text, so a repaint
 * between two seconds shows the same time.
 */
#include "app/clock_view.h"

#include "app/screen_saver.h"

#include "data/text_routines.h"
#include "platform/dos/clock.h"

namespace brolaj {

namespace {
constexpr size_t kTimeStrMax = 10;
}  // namespace

std::string FormatTimeStr(int hour, int minute, int second) {
  return TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

ClockView::ClockView(const tv::TRect& bounds) : tv::TView(bounds) {}

tv::TRect ClockBounds(const tv::TRect& extent) {
  // In an extent 80 columns wide this is columns 71 to 79: eight for the time and one blank after
  // it.
  return tv::TRect(extent.b.x - 9, extent.a.y, extent.b.x, extent.a.y + 1);
}

std::string ClockView::FormatTimeStr(int hour, int minute, int second) {
  return brolaj::FormatTimeStr(hour, minute, second);
}

void ClockView::Update() {
  const dos::DateTime now = dos::CurrentClock().Now();
  if (!pulse_.Tick(now.second, SaverActive)) return;
  timeStr_ = FormatTimeStr(now.hour, now.minute, now.second).substr(0, kTimeStrMax);
  DrawView();
}

void ClockView::Draw() {
  const uint8_t color = MapColor(2);
  tv::TDrawBuffer b;
  // The blanks go in first because the time fills only part of the row.
  b.MoveChar(0, ' ', color, size.x);
  b.MoveStr(0, timeStr_, color);
  WriteLine(0, 0, size.x, 1, b);
}

}  // namespace brolaj
