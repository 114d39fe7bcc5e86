// Exact amounts of a list's last decimal: the two tie rules on exact binary ties, agreement of
// the text round trip with the landed FormatFixed/RoundToDecimals, the range, and the text
// in both number formats, and sums that stay in the range.
#include "print/scaled_amount.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "platform/text/number_text.h"

namespace {

using brolaj::Scaled;
using brolaj::ScaleAmount;
using brolaj::TieRule;

TEST(ScaledAmount, TiesAwayForTheTextRoundTripTiesToEvenForSixByteReals) {
  struct Case {
    long double value;
    int decimals;
    // The two expected results differ only when the scaled value ends in exactly one half and the
    // lower neighbour is even: 0.125 at 2 decimals is 12.5, giving 13 or 12, while 0.375 is 37.5
    // and both rules reach 38.
    long long away, even;
  };
  for (auto c : std::initializer_list<Case>{
           {2.5L, 0, 3, 2},
           {3.5L, 0, 4, 4},
           {-2.5L, 0, -3, -2},
           {0.125L, 2, 13, 12},
           {0.375L, 2, 38, 38},
           {-0.625L, 2, -63, -62},
           {1099511627776.5L, 0, 1099511627777, 1099511627776},  // 2^40 + 1/2
           {12.344L, 2, 1234, 1234},
           {12.346L, 2, 1235, 1235},
           {0.004L, 2, 0, 0},
           {-0.004L, 2, 0, 0},
       }) {
    // The cast to double serves only the failure message; the scaling gets the full long double.
    EXPECT_EQ(*ScaleAmount(c.value, c.decimals, TieRule::kAwayFromZero), Scaled(c.away)) << double(c.value);
    EXPECT_EQ(*ScaleAmount(c.value, c.decimals, TieRule::kToEven), Scaled(c.even)) << double(c.value);
  }
}

TEST(ScaledAmount, TextRoundTripMatchesFormatFixedAndRoundToDecimals) {
  // Most of these decimals have no exact binary form, so the expected results come from the text
  // functions, not from literals.
  for (long double v : {1.005L, 2.675L, -7.005L, 1e15L / 3, 123456789.125L, 0.5L, 1e-30L, 98765.4321L,
                        -1234567890123.455L}) {
    // Even 18 decimals stay in range here: the largest value, about 3.3 x 10^14, scales to about
    // 3.3 x 10^32.
    for (int d : {0, 2, 3, 7, 18}) {
      const auto scaled = ScaleAmount(v, d, TieRule::kAwayFromZero);
      // An empty result ends the test here, before the dereferences below.
      ASSERT_TRUE(scaled) << double(v);
      EXPECT_EQ(brolaj::ScaledText(*scaled, d, false), text::FormatFixed(v, d)) << double(v) << " " << d;
      EXPECT_EQ(brolaj::ScaledToAmount(*scaled, d), text::RoundToDecimals(v, d)) << double(v) << " " << d;
    }
  }
}

TEST(ScaledAmount, RangeEndsBelowTenToThe38) {
  // 10^20 at 18 decimals scales to exactly 10^38, which is already refused; 9.9 x 10^19 gives 9.9
  // x 10^37 and passes.
  EXPECT_FALSE(ScaleAmount(1e20L, 18, TieRule::kAwayFromZero));
  EXPECT_TRUE(ScaleAmount(9.9e19L, 18, TieRule::kAwayFromZero));
  EXPECT_FALSE(ScaleAmount(1e40L, 0, TieRule::kToEven));
  EXPECT_FALSE(ScaleAmount(INFINITY, 2, TieRule::kToEven));
  EXPECT_FALSE(ScaleAmount(NAN, 2, TieRule::kAwayFromZero));
  // Zero is a result of its own, distinct from the empty one that marks a refusal.
  EXPECT_EQ(*ScaleAmount(0.0L, 18, TieRule::kAwayFromZero), 0);
  // The sign, zero and the smallest values read from the encoding's fields.
  EXPECT_FALSE(ScaleAmount(-INFINITY, 2, TieRule::kAwayFromZero));
  EXPECT_EQ(*ScaleAmount(-0.0L, 2, TieRule::kAwayFromZero), 0);
  EXPECT_EQ(*ScaleAmount(LDBL_TRUE_MIN, 18, TieRule::kAwayFromZero), 0);
  EXPECT_EQ(*ScaleAmount(-LDBL_MIN, 18, TieRule::kAwayFromZero), 0);
  EXPECT_EQ(*ScaleAmount(-1234.5678L, 2, TieRule::kAwayFromZero), -123457);

  // Sums: two values below 10^38 can pass 2^127 (about 1.7 x 10^38), which is refused too.
  const Scaled near = brolaj::kScaledLimit - 1;
  EXPECT_EQ(*brolaj::AddScaled(near - 5, 5), near);
  EXPECT_EQ(*brolaj::AddScaled(-near, near), 0);
  // This sum is exactly the limit: it would still fit the type, yet it is refused as ScaleAmount
  // refuses it.
  EXPECT_FALSE(brolaj::AddScaled(near, 1));
  EXPECT_FALSE(brolaj::AddScaled(-near, -1));
  EXPECT_FALSE(brolaj::AddScaled(near, near));
  EXPECT_FALSE(brolaj::AddScaled(-near, -near));
}

TEST(ScaledAmount, TextInBothNumberFormats) {
  struct Case {
    long long scaled;
    int decimals;
    const char* plain;
    const char* delimited;
  };
  // At least one whole digit is written, so -5 at 2 decimals keeps its sign and gains zeros:
  // -0.05. Only the whole part is grouped: 999999 at 3 decimals is 999,999, where the comma is the
  // decimal mark.
  for (auto c : std::initializer_list<Case>{
           {153922305, 2, "1539223.05", "1.539.223,05"},
           {-5, 2, "-0.05", "-0,05"},
           {0, 0, "0", "0"},
           {0, 3, "0.000", "0,000"},
           {1000, 0, "1000", "1.000"},
           {-123456, 0, "-123456", "-123.456"},
           {100, 2, "1.00", "1,00"},
           {999999, 3, "999.999", "999,999"},
           {999, 0, "999", "999"},
           {-1000000, 2, "-10000.00", "-10.000,00"},
           {12345678901234, 6, "12345678.901234", "12.345.678,901234"},
       }) {
    EXPECT_EQ(brolaj::ScaledText(c.scaled, c.decimals, false), c.plain);
    EXPECT_EQ(brolaj::ScaledText(c.scaled, c.decimals, true), c.delimited);
  }
  // On both sides of 2^64, where the digits are made another way.
  const Scaled two64 = Scaled(UINT64_MAX) + 1;
  EXPECT_EQ(brolaj::ScaledText(two64 - 1, 0, true), "18.446.744.073.709.551.615");
  EXPECT_EQ(brolaj::ScaledText(two64, 0, true), "18.446.744.073.709.551.616");
  EXPECT_EQ(brolaj::ScaledText(-(two64 - 1), 2, true), "-184.467.440.737.095.516,15");
  EXPECT_EQ(brolaj::ScaledText(-two64, 2, false), "-184467440737095516.16");
  const Scaled big = brolaj::kScaledLimit - 1;  // 38 nines
  EXPECT_EQ(brolaj::ScaledText(big, 18, false), std::string(20, '9') + "." + std::string(18, '9'));
  // 38 digits are more than a long double holds, so the expected value is parsed from the same
  // digits and both ways must round alike.
  EXPECT_EQ(brolaj::ScaledToAmount(big, 18), *text::ParseAmount(std::string(20, '9') + "." + std::string(18, '9')));
}

}  // namespace
