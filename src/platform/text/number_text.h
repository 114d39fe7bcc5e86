// Decimal text of amounts. Reports round an amount to N decimals by writing it as decimal
// text with N decimals and reading the text back; the dump tools print the shortest text that
// reads back to the same 80-bit value. Independent of the C locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/amount.h"

namespace text {

// `value` with exactly `decimals` digits after the point (none and no point for 0), correctly
// rounded from the binary value; exact ties round away from zero. A result that is all zeros
// has no minus sign.
std::string FormatFixed(Amount value, int decimals);

// `value` rounded to `decimals` decimals: FormatFixed read back.
Amount RoundToDecimals(Amount value, int decimals);

// The shortest fixed-point text that reads back to exactly `value`.
std::string ShortestText(Amount value);

// A whole decimal number ("-12", "3.50", "1e-4950"), nothing else around it. Values too small
// for a normal number read as subnormals; none for text that is not a number or overflows.
std::optional<Amount> ParseAmount(std::string_view text);

}  // namespace text
