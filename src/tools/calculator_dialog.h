// The pocket calculator: a small modal dialog with a display and 20 buttons that cannot take
// the focus, reachable from anywhere (command cmCalculator, F2), also from inside another
// dialog. RunCalculator opens a new one, runs it and disposes of it.
#pragma once

#include <cstdint>

#include "platform/tv/dialog.h"

namespace brolaj {

class CalculatorDisplay;

constexpr uint16_t hcCalculator = 1073;

class CalculatorDialog : public tv::TDialog {
 public:
  // (5, 3, 29, 18) centred, "Calculator", the display at (3, 2, 21, 3) and the buttons
  // "C", the back arrow, "%", "±", then 7 8 9 / 4 5 6 * 1 2 3 - 0 . = + in rows of four,
  // each 5 columns by 2 rows from (2, 4).
  CalculatorDialog();

  CalculatorDisplay* Display() const { return display_; }

 private:
  CalculatorDisplay* display_ = nullptr;
};

// Runs a new calculator modally on the desktop, or in front of the box the application is
// running, so that it is never hidden behind the dialog it was called from. Throws
// std::bad_alloc when memory runs out, for the application's report; nothing is shown then.
void RunCalculator();

}  // namespace brolaj
