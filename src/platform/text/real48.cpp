/*
 * Splits a long double with frexp into an exponent and a 39-bit fraction, and joins the two again
 * with ldexp.
 */
#include "platform/text/real48.h"

#include <cmath>

namespace text {
namespace {
constexpr long double kFractionScale = 549755813888.0L;  // 2^39
}

std::optional<Real48Bytes> EncodeReal48(long double value) {
  Real48Bytes bytes{};
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0) return bytes;
  int exp2 = 0;
  const long double mantissa = std::frexp(std::fabs(value), &exp2);  // in [0.5, 1)
  // frexp's mantissa is half the format's, so the bias of 129 becomes 128 here: 1.0 gives 0.5 and
  // exp2 1, stored as exponent 129 with fraction 0.
  int exponent = exp2 + 128;
  auto fraction = static_cast<uint64_t>(std::nearbyint((2 * mantissa - 1) * kFractionScale));
  // Rounding up can reach 2^39, which would spill into the sign bit; the carry goes to the
  // exponent before its range is checked.
  if (fraction == (uint64_t(1) << 39)) {
    fraction = 0;
    ++exponent;
  }
  if (exponent > 255) return std::nullopt;
  if (exponent < 1) return bytes;
  bytes[0] = uint8_t(exponent);
  for (int i = 0; i < 5; ++i) bytes[1 + i] = uint8_t(fraction >> (8 * i));
  if (value < 0) bytes[5] |= 0x80;
  return bytes;
}

long double DecodeReal48(const uint8_t* in) {
  if (in[0] == 0) return 0;
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t(in[1 + i]) << (8 * i);
  const bool negative = (fraction >> 39) & 1;
  fraction &= (uint64_t(1) << 39) - 1;
  const long double magnitude = std::ldexp(1 + fraction / kFractionScale, in[0] - 129);
  return negative ? -magnitude : magnitude;
}

}  // namespace text
