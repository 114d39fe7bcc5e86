/*
 * Builds new strings from text, numbers and the clock, without changing the input. The number
 * routines share one zero-padding helper.
 */
#include "data/text_routines.h"

#include <algorithm>

#include "platform/dos/clock.h"

namespace brolaj {

std::string Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  // Empty or all-space text must leave here, because substr would throw on npos as a position.
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::string PadCut(std::string_view s, size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string RemoveChar(std::string_view s, char c) {
  std::string out(s);
  out.erase(std::remove(out.begin(), out.end(), c), out.end());
  return out;
}

// A number longer than `width` stays whole: ZeroPad(1998, 2) gives 1998.
std::string ZeroPad(int64_t n, size_t width) {
  std::string out = std::to_string(n);
  if (out.size() < width) out.insert(0, width - out.size(), '0');
  return out;
}

std::string TwoDigits(int64_t n) { return ZeroPad(n, 2); }

std::string NowText() {
  // Read once, so that the date and the time belong to the same moment even around midnight.
  const dos::DateTime now = dos::CurrentClock().Now();
  return TwoDigits(now.day) + "." + TwoDigits(now.month) + "." + std::to_string(now.year) + "/" + TwoDigits(now.hour) +
         ":" + TwoDigits(now.minute);
}

std::string FormatNumberText(std::string_view s) {
  // Spaces and the sign go first, so that only digits are counted when grouping.
  const std::string digits = RemoveChar(RemoveChar(s, ' '), '-');
  const bool negative = s.find('-') != std::string_view::npos;
  const size_t point = digits.find('.');
  const std::string integer = digits.substr(0, point);
  std::string out;
  for (size_t i = 0; i < integer.size(); ++i) {
    // A full stop goes in where a multiple of three digits is left: 2345 gets it before the 3.
    if (i > 0 && (integer.size() - i) % 3 == 0) out += '.';
    out += integer[i];
  }
  if (point != std::string::npos) out += "," + digits.substr(point + 1);
  if (negative) out.insert(0, 1, '-');
  if (out.size() < s.size()) out.insert(0, s.size() - out.size(), ' ');
  return out;
}

}  // namespace brolaj
