/*
 * Lays out the calculator and runs it modally. The buttons broadcast their press and the display
 * turns it into a key, so the dialog handles no keys itself.
 */
#include "tools/calculator_dialog.h"

#include <memory>

#include "platform/tv/button.h"
#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "tools/calculator_display.h"

namespace brolaj {
namespace {

constexpr const char* kButtonTitles[20] = {"C", "\x1B", "%", "\xF1", "7", "8", "9", "/", "4", "5",
                                           "6", "*",    "1", "2",    "3", "-", "0", ".", "=", "+"};

}  // namespace

CalculatorDialog::CalculatorDialog() : TDialog(tv::TRect(5, 3, 29, 18), "Calculator") {
  options |= tv::ofFirstClick | tv::ofCentered;
  helpCtx = hcCalculator;
  for (int i = 0; i < 20; ++i) {
    // Four buttons to a row: index 7, the "/", gets column 3 of row 1 and starts at (17, 6).
    const int x = 2 + 5 * (i % 4);
    const int y = 4 + 2 * (i / 4);
    auto button = std::make_unique<tv::TButton>(tv::TRect(x, y, x + 5, y + 2), kButtonTitles[i], cmCalcButton,
                                                tv::bfNormal | tv::bfBroadcast);
    // A button that could be selected would take the focus from the display, which needs it for
    // typed keys.
    button->options &= uint16_t(~tv::ofSelectable);
    Insert(std::move(button));
  }
  display_ = Insert(std::make_unique<CalculatorDisplay>(tv::TRect(3, 2, 21, 3)));
}

void RunCalculator() {
  tv::TProgram* app = tv::TProgram::application;
  if (!app || !tv::TProgram::deskTop) return;
  auto dialog = app->ValidView(std::make_unique<CalculatorDialog>());
  if (!dialog) return;
  tv::TView* top = app->TopView();
  tv::TGroup* host = top && top != app && top->owner == app ? static_cast<tv::TGroup*>(app)
                                                            : static_cast<tv::TGroup*>(tv::TProgram::deskTop);
  // The unique_ptr keeps ownership during the modal run and disposes of the dialog on return.
  host->ExecView(dialog.get());
}

}  // namespace brolaj
