// The six-byte real of the suite's older records (Turbo Pascal's Real): byte 0 the exponent
// biased by 129 (0 means the value 0), bytes 1-5 a 39-bit fraction little-endian with the
// sign in the top bit of byte 5; value = ±(1 + fraction / 2^39) × 2^(exponent − 129).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace text {

constexpr size_t kReal48Size = 6;
using Real48Bytes = std::array<uint8_t, kReal48Size>;

// Rounds to the nearest six-byte real; magnitudes below the smallest one become 0.
// None for values beyond about 1.7e38 and for NaN or infinity.
std::optional<Real48Bytes> EncodeReal48(long double value);

// Exact: every six-byte real is a long double.
long double DecodeReal48(const uint8_t* in);

}  // namespace text
