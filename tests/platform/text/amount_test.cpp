/*
 * Checks two binary forms of an amount against known bytes and their own decoders: a ten-byte form
 * that keeps a long double exactly and a six-byte real that rounds. The ten-byte decoder may
 * refuse its input; with the six-byte form it is the encoder that may refuse.
 */
#include "platform/text/amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text/real48.h"

namespace {

// Bytes not listed stay 0; more than ten values would write past the array.
text::AmountBytes Bytes(std::initializer_list<int> values) {
  text::AmountBytes bytes{};
  size_t i = 0;
  for (int v : values) bytes[i++] = uint8_t(v);
  return bytes;
}

TEST(Amount, ExactTenBytes) {
  EXPECT_EQ(text::EncodeAmount(1.0L), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  EXPECT_EQ(text::EncodeAmount(-2.0L), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}));
  EXPECT_EQ(text::EncodeAmount(0.0L), Bytes({}));
  for (long double v : {1234.56L, -0.01L, 1e4000L, std::numeric_limits<long double>::denorm_min()}) {
    auto bytes = text::EncodeAmount(v);
    auto back = text::DecodeAmount(bytes.data());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, v);
  }
}

TEST(Amount, NonFiniteAndNonCanonicalEncodingsAreRefused) {
  // The stored leading bit must agree with the exponent: set when the exponent is not 0, clear
  // when it is.
  const text::AmountBytes bad[] = {
      Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}),  // +infinity
      Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF}),  // NaN
      Bytes({0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F}),  // pseudo-infinity
      Bytes({1, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x3F}),  // unnormal
      Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x00}),  // pseudo-denormal
  };
  for (const auto& bytes : bad) EXPECT_FALSE(text::DecodeAmount(bytes.data()).has_value());
}

// The exponent byte is biased by 129 and the sign is the last byte's top bit: -2.5 is -1.25 * 2^1,
// so 0x82, and 0x20 for the .25 plus 0x80 gives 0xA0.
TEST(Real48, KnownEncodings) {
  EXPECT_EQ(*text::EncodeReal48(1.0L), (text::Real48Bytes{0x81, 0, 0, 0, 0, 0}));
  EXPECT_EQ(*text::EncodeReal48(-2.5L), (text::Real48Bytes{0x82, 0, 0, 0, 0, 0xA0}));
  EXPECT_EQ(*text::EncodeReal48(0.0L), (text::Real48Bytes{}));
  const text::Real48Bytes half{0x80, 0, 0, 0, 0, 0};
  EXPECT_EQ(text::DecodeReal48(half.data()), 0.5L);
}

TEST(Real48, RoundsToThirtyNineFractionBitsAndChecksRange) {
  // 0.1 is not a six-byte real: it comes back within half a unit of the 39-bit fraction.
  auto tenth = text::EncodeReal48(0.1L);
  ASSERT_TRUE(tenth);
  EXPECT_NEAR(double(text::DecodeReal48(tenth->data())), 0.1, 0.1 * std::ldexp(1.0, -39));
  for (long double v : {237.5L, 12.5L, -1e38L, 7.0L}) {
    auto bytes = text::EncodeReal48(v);
    ASSERT_TRUE(bytes) << double(v);
    EXPECT_NEAR(double(text::DecodeReal48(bytes->data())), double(v), std::fabs(double(v)) * 1e-11);
  }
  EXPECT_FALSE(text::EncodeReal48(1e39L).has_value());
  EXPECT_FALSE(text::EncodeReal48(std::numeric_limits<long double>::infinity()).has_value());
  // Too small a value becomes zero, whereas too large a one is refused.
  EXPECT_EQ(*text::EncodeReal48(1e-40L), (text::Real48Bytes{}));
}

}  // namespace
