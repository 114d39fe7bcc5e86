/*
 * Checks a number list without keeping its values: spaces are dropped, the text is split at commas
 * and ValidItem judges each piece.
 */
#include "data/number_list.h"

#include <optional>
#include <string>

namespace brolaj {
namespace {

constexpr unsigned kLargestNumber = 255;

// A whole decimal number of at least one digit, up to kLargestNumber.
std::optional<unsigned> Number(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  unsigned value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + unsigned(c - '0');
    // Tested after each digit, so value is at most 255 before the next one and cannot overflow on
    // long input.
    if (value > kLargestNumber) return std::nullopt;
  }
  return value;
}

bool ValidItem(std::string_view item) {
  // Splits at the first "..", so "1..2..3" fails: "2..3" is not a number.
  const size_t dots = item.find("..");
  if (dots == std::string_view::npos) return Number(item).has_value();
  const auto low = Number(item.substr(0, dots));
  const auto high = Number(item.substr(dots + 2));
  return low && high && *low < *high;
}

}  // namespace

bool ParseNumberList(std::string_view text) {
  std::string list;
  for (const char c : text)
    if (c != ' ') list += c;
  if (list.empty()) return false;
  for (size_t start = 0;;) {
    const size_t comma = list.find(',', start);
    // For the last item comma is npos and the count is huge; substr limits it to the end of list.
    if (!ValidItem(std::string_view(list).substr(start, comma - start))) return false;
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

}  // namespace brolaj
