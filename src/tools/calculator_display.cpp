/*
 * Works as a chained calculator: an operator key first finishes the pending operation, if a number
 * was typed since, and then becomes pending itself. Typed keys and button broadcasts meet in
 * CalcKey, which edits CalcNumber and sign_ or computes from operand_, operator_ and the display.
 * Status::first marks a number that the next digit replaces, valid one being typed, and error
 * makes CalcKey ignore every key but C. The digits live in the global CalcNumber, so two displays
 * would share them while keeping their own signs and operands.
 */
#include "tools/calculator_display.h"

#include <cmath>

#include "platform/text/number_text.h"
#include "platform/tv/button.h"
#include "ui/clipboard.h"
#include "ui/user_interface.h"

namespace brolaj {
namespace {

using text::Amount;

// A result written with 10 decimals that takes this many characters or more (without its
// sign) does not fit the display.
constexpr size_t kResultTooLong = 27;
constexpr int kResultDecimals = 10;
constexpr int kAltF3Bells = 12;
constexpr uint8_t kPlusMinus = 0xF1;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
// The title of the button beside "C": an arrow that removes the last digit.
constexpr uint8_t kBackArrow = 0x1B;

uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c; }

}  // namespace

std::string CalcNumber = "0";

CalculatorDisplay::CalculatorDisplay(const tv::TRect& bounds) : TView(bounds) {
  options |= tv::ofSelectable;
  // The calculator's buttons reach the display as broadcasts, so evBroadcast must stay in the
  // mask.
  eventMask = tv::evKeyDown | tv::evCommand | tv::evBroadcast;
  Clear();
}

const tv::TPalette* CalculatorDisplay::GetPalette() const {
  static const tv::TPalette palette({19});
  return &palette;
}

std::string CalculatorDisplay::Shown() const {
  std::string shown(sign_ == '-' ? 1 : 0, '-');
  shown += CalcNumber;
  return shown;
}

void CalculatorDisplay::Draw() {
  const uint8_t color = MapColor(1);
  tv::TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  // In a view 18 columns wide, 15 digits put the sign in column 1 and the digits in 2 to 16,
  // leaving 17 free.
  const int32_t at = size.x - int32_t(CalcNumber.size()) - 2;
  b.MoveChar(at, uint8_t(sign_), color, 1);
  b.MoveStr(at + 1, CalcNumber, color);
  WriteLine(0, 0, size.x, 1, b);
}

void CalculatorDisplay::Clear() {
  status_ = Status::first;
  CalcNumber.assign(1, '0');
  sign_ = ' ';
  operator_ = '=';
}

void CalculatorDisplay::CheckFirst() {
  if (status_ != Status::first) return;
  status_ = Status::valid;
  CalcNumber.assign(1, '0');
  sign_ = ' ';
}

Amount CalculatorDisplay::DisplayValue() const {
  const Amount value = text::ParseAmount(CalcNumber).value_or(0);
  return sign_ == '-' ? -value : value;
}

void CalculatorDisplay::SetDisplay(Amount value) {
  std::string s = std::isfinite(value) ? text::FormatFixed(value, kResultDecimals) : std::string();
  sign_ = ' ';
  if (!s.empty() && s[0] == '-') {
    sign_ = '-';
    s.erase(0, 1);
  }
  // 15 whole digits, the point and 10 decimals make 26 characters, so a whole part too long for
  // the display becomes an error here instead of losing digits in the cut below.
  if (s.empty() || s.size() >= kResultTooLong) {
    ShowError();
    return;
  }
  // Trimming stops at the point, so 100.0000000000 becomes "100." and then "100", keeping its own
  // zeros.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  // Cuts without rounding: 33333.3333333333 has 16 characters and loses the last one. Later steps
  // reckon with the cut number, because operand_ is read back from the display.
  CalcNumber = s.substr(0, kMaxDigits);
}

void CalculatorDisplay::ShowError() {
  status_ = Status::error;
  sign_ = ' ';
  CalcNumber = "Error";
}

void CalculatorDisplay::CalcKey(uint8_t key) {
  key = Upper(key);
  if (status_ == Status::error && key != 'C') return;
  switch (key) {
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
      CheckFirst();
      if (CalcNumber == "0") {
        CalcNumber = std::string(1, char(key));
      } else if (CalcNumber.size() < kMaxDigits) {
        CalcNumber += char(key);
      }
      break;
    case '.':
      CheckFirst();
      if (CalcNumber.find('.') == std::string::npos && CalcNumber.size() < kMaxDigits) CalcNumber += '.';
      break;
    case kBackspace:
      CheckFirst();
      if (CalcNumber.size() == 1) {
        CalcNumber.assign(1, '0');
      } else {
        CalcNumber.pop_back();
      }
      break;
    // The minus key means subtraction, so "_" flips the sign. Without CheckFirst a result is
    // negated in place, and a digit typed next still starts a new number.
    case '_':
    case kPlusMinus: sign_ = sign_ == ' ' ? '-' : ' '; break;
    case '+': case '-': case '*': case '/': case '=': case '%': case kEnter:
      // Only a newly typed number is computed with, so 2 + * merely swaps the pending operator. In
      // 2 + 3 = the + stores 2, the 3 restarts the display and = shows 5.
      if (status_ == Status::valid) {
        status_ = Status::first;
        Amount r = DisplayValue();
        // 200 + 10 % takes 10 percent of 200 and shows 220; 200 * 10 % multiplies by 0.1 and shows
        // 20.
        if (key == '%') {
          if (operator_ == '+' || operator_ == '-') {
            r = operand_ * r / 100;
          } else if (operator_ == '*' || operator_ == '/') {
            r = r / 100;
          }
        }
        switch (operator_) {
          case '+': SetDisplay(operand_ + r); break;
          case '-': SetDisplay(operand_ - r); break;
          case '*': SetDisplay(operand_ * r); break;
          case '/':
            if (r == 0) {
              ShowError();
            } else {
              SetDisplay(operand_ / r);
            }
            break;
          default: break;
        }
      }
      operator_ = key;
      operand_ = DisplayValue();
      break;
    case 'C': Clear(); break;
    default: break;
  }
  DrawView();
}

// A negative number keeps its sign in the clipboard; "Error" is no number and is not copied.
void CalculatorDisplay::Copy() {
  if (status_ != Status::error) SetClipboardText(Shown());
}

// Text that is no number changes nothing, and an empty clipboard pastes 0. Clear also drops a
// pending operation and leaves the status at first, so an operator takes the pasted number as its
// operand while a digit replaces it.
void CalculatorDisplay::Paste() {
  const std::string& clip = ClipboardText();
  const auto value = text::ParseAmount(clip.empty() ? "0" : clip);
  if (!value) return;
  Clear();
  SetDisplay(*value);
  DrawView();
}

void CalculatorDisplay::HandleEvent(tv::TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case tv::evKeyDown:
      switch (event.keyDown.keyCode) {
        case tv::kbEsc: PutEvent(tv::TEvent::Command(tv::cmCancel)); break;
        case tv::kbAltF3:
          for (int i = 0; i < kAltF3Bells; ++i) CurrentUserInterface().Beep();
          break;
        case tv::kbCtrlIns: Copy(); break;
        case tv::kbShiftIns: Paste(); break;
        default: CalcKey(event.keyDown.CharCode()); break;
      }
      // Every key is consumed, even one CalcKey ignores, so that Enter does not go on to the
      // dialog.
      ClearEvent(event);
      break;
    case tv::evCommand:
      if (event.message.command == cmCopyNumber) {
        Copy();
        ClearEvent(event);
      } else if (event.message.command == cmPasteNumber) {
        Paste();
        ClearEvent(event);
      }
      break;
    case tv::evBroadcast:
      if (event.message.command == cmCalcButton && event.message.infoPtr) {
        const std::string& title = static_cast<tv::TButton*>(event.message.infoPtr)->Title();
        const uint8_t key = title.empty() ? 0 : uint8_t(title[0]);
        CalcKey(key == kBackArrow ? kBackspace : key);
        ClearEvent(event);
      }
      break;
    default: break;
  }
}

}  // namespace brolaj
