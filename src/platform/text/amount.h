// Amount: the suite's money value, an 80-bit x87 extended real (64-bit mantissa with an
// explicit integer bit, 15-bit exponent, sign), stored as 10 bytes little-endian. On x86-64
// `long double` is that very format, so the codec copies the 10 significant bytes.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <optional>

namespace text {

using Amount = long double;
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Amount needs the x87 80-bit long double; write the conversion for this platform");

constexpr size_t kAmountSize = 10;
using AmountBytes = std::array<uint8_t, kAmountSize>;

AmountBytes EncodeAmount(Amount value);
void EncodeAmount(uint8_t* out, Amount value);

// The biased exponent field of the amount whose 10 bytes are at `in`: 0x7FFF for infinities
// and NaNs, a bound on the size of any other.
inline uint16_t AmountExponent(const uint8_t* in) { return uint16_t((in[8] | (in[9] << 8)) & 0x7FFF); }

// True when the 10 bytes at `in` are a finite number in canonical form; false for NaN,
// infinities, and the encodings that no x87 produces (unnormals, pseudo-NaNs,
// pseudo-infinities, pseudo-denormals). A file holding one is damaged, and its values must
// never reach a sum. Inline and without a branch: loading a balance checks six amounts an
// account.
inline bool IsCanonicalAmount(const uint8_t* in) {
  const bool integerBit = (in[7] & 0x80) != 0;
  const uint16_t exponent = AmountExponent(in);
  // Not infinite or NaN; the integer bit set exactly when the exponent is not 0 (else an
  // unnormal, or a pseudo-denormal).
  return (exponent != 0x7FFF) & ((exponent != 0) == integerBit);
}

// The amount at `in`, or none when it is not canonical (above).
std::optional<Amount> DecodeAmount(const uint8_t* in);

}  // namespace text
