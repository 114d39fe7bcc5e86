// Reading a number off the screen where the user double-clicked, for the tape. The digits
// around the cell are gathered along its row, as far as the number goes in either direction
// (never onto the next row). With thousands delimiters on, "1.539.223,05" reads as
// 1539223.05 (the dots are skipped and the comma is the decimal sign); with them off the
// comma ends the number and dots are decimal points.
#pragma once

#include <cstdint>

#include "platform/text/amount.h"

namespace tv {
class TScreen;
}

namespace brolaj {

// The number at column x, row y of `screen`. A click on "*", "+", "-" or "/" makes that
// character TapeOperator and gives 0; so does a click on anything that is no digit, ","
// or ".". Text that reads as no number gives 0 after one bell.
text::Amount ReadScreenNumber(tv::TScreen& screen, int32_t x, int32_t y, bool thousandsDelimiters);

}  // namespace brolaj
