/*
 * Copies an amount's ten bytes out and back; encoding takes any value, while decoding checks the
 * bytes before they become a number.
 */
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
  if (!IsCanonicalAmount(in)) return std::nullopt;
  Amount value = 0;
  std::memcpy(&value, in, kAmountSize);
  return value;
}

}  // namespace text
