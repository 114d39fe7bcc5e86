#include "platform/text/number_text.h"

#include <bit>
#include <cctype>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <locale.h>
#include <stdexcept>
#include <stdlib.h>

namespace text {
namespace {

locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return locale;
}

std::to_chars_result ToChars(char* first, char* last, Amount value, std::optional<int> decimals) {
  return decimals ? std::to_chars(first, last, value, std::chars_format::fixed, *decimals)
                  : std::to_chars(first, last, value, std::chars_format::fixed);
}

std::string ToChars(Amount value, std::optional<int> decimals) {
  char small[128];
  auto result = ToChars(small, small + sizeof small, value, decimals);
  if (result.ec == std::errc()) return std::string(small, result.ptr);
  // Huge values and subnormals: fixed notation takes up to about 16,500 digits.
  std::string buffer(17000 + (decimals ? *decimals : 0), '\0');
  result = ToChars(buffer.data(), buffer.data() + buffer.size(), value, decimals);
  if (result.ec != std::errc()) throw std::logic_error("amount text does not fit its buffer");
  buffer.resize(result.ptr - buffer.data());
  return buffer;
}

bool IsDecimalNumber(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

// True when `value` lies exactly halfway between two numbers of `decimals` decimals: its
// lowest set bit weighs 2^-(decimals + 1) (times an odd number, which 5^decimals keeps odd).
bool IsExactTie(Amount value, int decimals) {
  if (value == 0 || !std::isfinite(value)) return false;
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
  const int lowestBit = exponent - 64 + std::countr_zero(mantissa);
  return lowestBit == -(decimals + 1);
}

}  // namespace

std::string FormatFixed(Amount value, int decimals) {
  std::string text;
  if (IsExactTie(value, decimals)) {
    // Exact ties round away from zero (2.5 gives 3), as accountants expect. A tie has exactly
    // one decimal more, a final 5: drop it and add one unit to the last digit kept.
    text = ToChars(value, decimals + 1);
    text.pop_back();
    if (text.back() == '.') text.pop_back();
    for (size_t i = text.size(); i-- > 0;) {
      if (text[i] == '.') continue;
      if (text[i] != '9') {
        ++text[i];
        break;
      }
      text[i] = '0';
      if (i == 0 || text[i - 1] == '-') {
        text.insert(i, 1, '1');
        break;
      }
    }
  } else {
    text = ToChars(value, decimals);
  }
  if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

Amount RoundToDecimals(Amount value, int decimals) {
  if (!std::isfinite(value)) return value;
  return *ParseAmount(FormatFixed(value, decimals));
}

std::string ShortestText(Amount value) { return ToChars(value, std::nullopt); }

std::optional<Amount> ParseAmount(std::string_view text) {
  if (!IsDecimalNumber(text)) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  const Amount value = strtold_l(copy.c_str(), &end, CLocale());
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace text
