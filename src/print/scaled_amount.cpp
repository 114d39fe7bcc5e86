#include "print/scaled_amount.h"

#include <cmath>
#include <cstdint>

#include "platform/text/number_text.h"

namespace brolaj {
namespace {

using Unsigned = unsigned __int128;

constexpr uint64_t PowerOfTen(int n) {
  uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

int BitLength(Unsigned v) {
  int bits = 0;
  while (v != 0) v >>= 1, ++bits;
  return bits;
}

}  // namespace

std::optional<Scaled> ScaleAmount(text::Amount value, int decimals, TieRule rule) {
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0) return Scaled(0);
  // value = ±mantissa × 2^exponent with a 64-bit integer mantissa, so value × 10^decimals is
  // mantissa × 10^decimals (below 2^124) shifted by the exponent: exact in 128 bits.
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
  exponent -= 64;
  Unsigned product = Unsigned(mantissa) * PowerOfTen(decimals);
  Unsigned magnitude = 0;
  if (exponent >= 0) {
    if (BitLength(product) + exponent > 127) return std::nullopt;
    magnitude = product << exponent;
  } else {
    const int shift = -exponent;
    if (shift > 126) {
      magnitude = 0;  // below a quarter of the last decimal's unit
    } else {
      const Unsigned quotient = product >> shift;
      const Unsigned remainder = product & ((Unsigned(1) << shift) - 1);
      const Unsigned half = Unsigned(1) << (shift - 1);
      magnitude = quotient;
      if (remainder > half) {
        ++magnitude;
      } else if (remainder == half) {
        if (rule == TieRule::kAwayFromZero || (quotient & 1) != 0) ++magnitude;
      }
    }
  }
  if (magnitude >= Unsigned(kScaledLimit)) return std::nullopt;
  const Scaled scaled = Scaled(magnitude);
  return value < 0 ? -scaled : scaled;
}

text::Amount ScaledToAmount(Scaled scaled, int decimals) {
  const Unsigned magnitude = scaled < 0 ? Unsigned(-scaled) : Unsigned(scaled);
  if (magnitude < (Unsigned(1) << 64) && decimals <= 27) {
    // Both operands are exact in 80 bits (10^27 still is), so the one division is correctly
    // rounded: the same value as reading the text back.
    long double v = static_cast<long double>(static_cast<uint64_t>(magnitude));
    if (decimals > 0) v /= static_cast<long double>(PowerOfTen(decimals));
    return scaled < 0 ? -v : v;
  }
  return *text::ParseAmount(ScaledText(scaled, decimals, false));
}

void AppendScaledText(std::string& out, Scaled scaled, int decimals, bool delimiters) {
  Unsigned magnitude = scaled < 0 ? Unsigned(-scaled) : Unsigned(scaled);
  char digits[48];
  int count = 0;
  do {
    digits[count++] = char('0' + int(magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  while (count < decimals + 1) digits[count++] = '0';  // "0.05": a zero before the point
  if (scaled < 0) out += '-';
  for (int i = count - 1; i >= decimals; --i) {
    out += digits[i];
    const int left = i - decimals;  // integer digits still to come
    if (delimiters && left > 0 && left % 3 == 0) out += '.';
  }
  if (decimals > 0) {
    out += delimiters ? ',' : '.';
    for (int i = decimals - 1; i >= 0; --i) out += digits[i];
  }
}

std::string ScaledText(Scaled scaled, int decimals, bool delimiters) {
  std::string out;
  AppendScaledText(out, scaled, decimals, delimiters);
  return out;
}

}  // namespace brolaj
