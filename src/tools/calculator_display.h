// The calculator's display and its arithmetic: the number being typed or the last result,
// its sign, the pending operator and the first operand. Keys arrive typed, or as the title
// of the calculator button that broadcast cmCalcButton. "Error" (an overflow or a division
// by zero) stays until "C". The clipboard keys copy the display and paste a number into it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text/amount.h"
#include "platform/tv/view.h"

namespace brolaj {

// Broadcast by the calculator's buttons; infoPtr is the button.
constexpr uint16_t cmCalcButton = 180;

// The digits on the display (at most 15 characters, without the sign). It keeps its value
// after the calculator is closed; every new display starts at "0".
extern std::string CalcNumber;

class CalculatorDisplay : public tv::TView {
 public:
  enum class Status { first, valid, error };

  static constexpr size_t kMaxDigits = 15;

  // Takes the focus in its dialog; starts cleared.
  explicit CalculatorDisplay(const tv::TRect& bounds);

  // The sign and CalcNumber right-aligned, one free column at the right.
  void Draw() override;
  // Esc asks to cancel the dialog; Alt+F3 rings twelve bells; Ctrl+Ins (cmCopyNumber) and
  // Shift+Ins (cmPasteNumber) copy and paste; every other key, and every button, goes to
  // CalcKey.
  void HandleEvent(tv::TEvent& event) override;
  // Entry 1 maps to the dialog's input-line colour.
  const tv::TPalette* GetPalette() const override;

  // One key of the calculator, upper-cased: digits, ".", Backspace (8), "_" or "±" (0xF1)
  // for the sign, the operators "+ - * / = %" and Enter (13), and "C".
  void CalcKey(uint8_t key);
  // Status first, "0", no sign, pending operator "=".
  void Clear();

  Status GetStatus() const { return status_; }
  // What the display shows: the sign ("-" or nothing) and the digits.
  std::string Shown() const;

 private:
  // A key after a result starts a new number.
  void CheckFirst();
  // The displayed number as a value (0 when it is no number).
  text::Amount DisplayValue() const;
  // Shows `value` with up to 10 decimals, or "Error" when it does not fit.
  void SetDisplay(text::Amount value);
  void ShowError();
  void Copy();
  void Paste();

  Status status_ = Status::first;
  char sign_ = ' ';
  uint8_t operator_ = '=';
  text::Amount operand_ = 0;
};

}  // namespace brolaj
