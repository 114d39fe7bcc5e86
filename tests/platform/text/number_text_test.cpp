/*
 * Checks how long double amounts turn into decimal text and back: fixed decimals that round, and a
 * shortest text from which ParseAmount must recover the identical value.
 */
#include "platform/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The tie rows are exact in binary, 0.125 being 1/8, so they test the tie rule itself and not how
// a literal happened to be stored.
TEST(NumberText, FormatFixedRoundsTheBinaryValue) {
  struct Case {
    long double value;
    int decimals;
    const char* text;
  };
  for (auto [value, decimals, expected] : std::initializer_list<Case>{
           {1234.56L, 2, "1234.56"},
           {1234.5678L, 2, "1234.57"},
           {2.5L, 0, "3"},      // exact tie: away from zero
           {-2.5L, 0, "-3"},
           {0.125L, 2, "0.13"},
           {3.5L, 0, "4"},
           {9.5L, 0, "10"},
           {-99.875L, 2, "-99.88"},
           {0.375L, 2, "0.38"},
           {2.4999L, 0, "2"},
           {-0.001L, 2, "0.00"},  // no "-0.00"
           {7.0L, 3, "7.000"},
           {1e20L, 2, "100000000000000000000.00"},
       }) {
    EXPECT_EQ(text::FormatFixed(value, decimals), expected) << double(value);
  }
}

TEST(NumberText, RoundToDecimalsReadsTheTextBack) {
  EXPECT_EQ(text::RoundToDecimals(1234.5678L, 2), 1234.57L);
  EXPECT_EQ(text::RoundToDecimals(0.125L, 2), 0.13L);
  EXPECT_EQ(text::RoundToDecimals(-0.004L, 2), 0.0L);
  // Needed because -0.0 == 0.0, so the comparison above would also pass with a negative zero.
  EXPECT_FALSE(std::signbit(text::RoundToDecimals(-0.004L, 2)));
}

TEST(NumberText, ShortestTextReadsBackExactly) {
  EXPECT_EQ(text::ShortestText(1234.56L), "1234.56");
  EXPECT_EQ(text::ShortestText(-0.5L), "-0.5");
  // One third has no finite decimal form, and denorm_min and max stand at the two ends of the
  // positive range.
  for (long double v : {0.1L, 1.0L / 3, 1e-4940L, std::numeric_limits<long double>::denorm_min(),
                        std::numeric_limits<long double>::max()}) {
    auto back = text::ParseAmount(text::ShortestText(v));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, v);
  }
}

TEST(NumberText, ParseAmountTakesOnlyAWholeNumber) {
  EXPECT_EQ(text::ParseAmount("-12"), -12.0L);
  EXPECT_EQ(text::ParseAmount("3.50"), 3.5L);
  EXPECT_EQ(text::ParseAmount("+.5"), 0.5L);
  EXPECT_EQ(text::ParseAmount("1e3"), 1000.0L);
  // Spaces, a decimal comma, hexadecimal and words are refused, and so is 1e99999, which
  // overflows.
  for (const char* bad : {"", " 1", "1 ", "1,5", "abc", "1e", "-", ".", "nan", "inf", "1e99999", "0x10"})
    EXPECT_FALSE(text::ParseAmount(bad).has_value()) << bad;
}

}  // namespace
