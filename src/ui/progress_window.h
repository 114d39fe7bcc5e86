// The progress window of a long operation: a fixed window with the operation's title and a
// 60-column bar whose blocks show the work still to do. The operation steps it after each
// unit of work; a step also tells whether the user pressed Esc to ask for a stop.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/window.h"

namespace brolaj {

class ProgressBar : public tv::TView {
 public:
  // The bar of a job of `total` units, in `bounds` (60 columns, one row).
  ProgressBar(const tv::TRect& bounds, int32_t total);

  // The row in attribute 0x0E, then the bar in the colour of application palette entry 22.
  void Draw() override;
  // Adds `amount` to Done (held within 32 bits) and redraws the bar.
  void Step(int32_t amount);

  long double StepSize;  // work per half column
  int32_t Done = 0;      // work done so far
  std::string BarText;   // the bar as drawn
};

class ProgressWindow : public tv::TWindow {
 public:
  // Bounds (5, 10, 75, 15), `title` with runs of spaces made single, no number, movable
  // only, cyan. The caller inserts it into the desktop and disposes of it.
  ProgressWindow(const std::string& title, int32_t total);

  // Steps the bar, shows it, and looks once for a key without waiting: false when it was
  // Esc. Any other key, and any other input waiting, is taken and ignored.
  bool Step(int32_t amount);

  ProgressBar* Bar() const { return bar_; }

 private:
  ProgressBar* bar_;
};

}  // namespace brolaj
