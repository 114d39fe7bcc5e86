/*
 * Shows the progress of a long job and tells the caller when Esc was pressed. Each
 * ProgressWindow::Step passes the amount to the bar, which adds it to Done, rebuilds BarText from
 * StepSize and redraws; the window then polls once for input.
 */
#include "ui/progress_window.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/tv/program.h"
#include "ui/progress_bar_text.h"

namespace brolaj {
namespace {

constexpr uint8_t kFillAttr = 0x0E;
constexpr size_t kBarColorEntry = 22;

std::string SingleSpaced(const std::string& title) {
  std::string out;
  for (char c : title) {
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  }
  return out;
}

}  // namespace

// BarText is computed from StepSize, so StepSize must stay declared before it in the class.
ProgressBar::ProgressBar(const tv::TRect& bounds, int32_t total)
    : tv::TView(bounds), StepSize(ProgressStepSize(total)), BarText(ProgressBarText(0, StepSize)) {}

void ProgressBar::Draw() {
  const tv::TProgram* app = tv::TProgram::application;
  const uint8_t barAttr = app ? (*app->GetPalette())[kBarColorEntry] : kFillAttr;
  tv::TDrawBuffer b;
  b.MoveChar(0, ' ', kFillAttr, size.x);
  b.MoveStr(0, BarText, barAttr);
  WriteLine(0, 0, size.x, 1, b);
}

void ProgressBar::Step(int32_t amount) {
  // The sum is made in 64 bits so that it can be clamped instead of overflowing.
  const int64_t done = int64_t(Done) + amount;
  Done = int32_t(std::clamp<int64_t>(done, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
  BarText = ProgressBarText(Done, StepSize);
  DrawView();
}

ProgressWindow::ProgressWindow(const std::string& title, int32_t total)
    : tv::TWindow(tv::TRect(5, 10, 75, 15), SingleSpaced(title), tv::wnNoNumber) {
  flags = tv::wfMove;
  growMode = 0;
  palette = tv::wpCyanWindow;
  // The window takes ownership of the bar, and bar_ only points to it. Columns 6 to 66 give the 60
  // that the bar text fills.
  bar_ = Insert(std::make_unique<ProgressBar>(tv::TRect(6, 2, 66, 3), total));
}

bool ProgressWindow::Step(int32_t amount) {
  bar_->Step(amount);
  tv::TProgram* app = tv::TProgram::application;
  // GetEvent runs only when input is already waiting, so the job is not held up.
  if (!app || !app->WaitForEvent(0)) return true;
  tv::TEvent event;
  app->GetEvent(event);
  return !(event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEsc);
}

}  // namespace brolaj
