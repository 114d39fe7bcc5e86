#include "tools/screen_number.h"

#include <string>

#include "platform/text/number_text.h"
#include "platform/tv/screen.h"
#include "tools/tape_view.h"
#include "ui/user_interface.h"

namespace brolaj {
namespace {

// What one screen character adds to the number: `put` (or nothing when it is 0), or the
// end of the number.
struct NumberChar {
  bool ends;
  char put;
};

NumberChar Classify(uint8_t c, bool delimiters) {
  if (c >= '0' && c <= '9') return {false, char(c)};
  if (c == ',') return delimiters ? NumberChar{false, '.'} : NumberChar{true, 0};
  if (c == '.') return delimiters ? NumberChar{false, 0} : NumberChar{false, '.'};
  return {true, 0};
}

bool IsTapeOperator(uint8_t c) { return c == '*' || c == '+' || c == '-' || c == '/'; }

}  // namespace

text::Amount ReadScreenNumber(tv::TScreen& screen, int32_t x, int32_t y, bool thousandsDelimiters) {
  if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) return 0;
  const uint8_t clicked = screen.ReadCell(x, y).ch;
  if (IsTapeOperator(clicked)) {
    TapeOperator = clicked;
    return 0;
  }
  if (!(clicked >= '0' && clicked <= '9') && clicked != ',' && clicked != '.') return 0;

  // The clicked character follows the rules of its neighbours, so that a click on a
  // delimiter reads the number as a click on a digit does.
  std::string digits;
  const NumberChar first = Classify(clicked, thousandsDelimiters);
  if (!first.ends) {
    if (first.put) digits += first.put;
    for (int32_t i = x - 1; i >= 0; --i) {
      const NumberChar c = Classify(screen.ReadCell(i, y).ch, thousandsDelimiters);
      if (c.ends) break;
      if (c.put) digits.insert(digits.begin(), c.put);
    }
    for (int32_t i = x + 1; i < screen.Width(); ++i) {
      const NumberChar c = Classify(screen.ReadCell(i, y).ch, thousandsDelimiters);
      if (c.ends) break;
      if (c.put) digits += c.put;
    }
  }
  const auto value = text::ParseAmount(digits);
  if (!value) {
    CurrentUserInterface().Beep();
    return 0;
  }
  return *value;
}

}  // namespace brolaj
