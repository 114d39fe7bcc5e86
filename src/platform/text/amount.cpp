#include "platform/text/amount.h"

#include <cmath>
#include <cstring>

namespace text {

AmountBytes EncodeAmount(Amount value) {
  AmountBytes bytes;
  EncodeAmount(bytes.data(), value);
  return bytes;
}

void EncodeAmount(uint8_t* out, Amount value) { std::memcpy(out, &value, kAmountSize); }

std::optional<Amount> DecodeAmount(const uint8_t* in) {
  const bool integerBit = (in[7] & 0x80) != 0;
  const unsigned exponent = (in[8] | (in[9] << 8)) & 0x7FFF;
  if (exponent == 0x7FFF) return std::nullopt;           // infinities and NaNs
  if (exponent != 0 && !integerBit) return std::nullopt;  // unnormal
  if (exponent == 0 && integerBit) return std::nullopt;   // pseudo-denormal
  Amount value = 0;
  std::memcpy(&value, in, kAmountSize);
  return value;
}

}  // namespace text
