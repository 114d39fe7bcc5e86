// The suite's small text routines: trimming and padding, zero-padded numbers, the date and
// time as the lists print them, and numbers in the suite's display form (full stops between
// thousands, a decimal comma: -2345.50 shows as -2.345,50). Texts are CP437.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brolaj {

std::string Trim(std::string_view s);                     // without leading and trailing spaces
std::string PadCut(std::string_view s, size_t width);     // padded with spaces, then cut, to `width`
std::string RemoveChar(std::string_view s, char c);       // without any `c`
std::string ZeroPad(int64_t n, size_t width);             // decimal, zeros in front up to `width`
std::string TwoDigits(int64_t n);                         // ZeroPad(n, 2)
std::string NowText();                                    // "DD.MM.YYYY/HH:MM" of the clock
// A number written with a full stop as decimal separator, in the display form; padded with
// spaces on the left to the length of `s` (a longer result is not cut).
std::string FormatNumberText(std::string_view s);
inline std::string HeapText(const std::optional<std::string>& s) { return s.value_or(std::string()); }

}  // namespace brolaj
