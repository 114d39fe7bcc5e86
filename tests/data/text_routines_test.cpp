/*
 * Pins down the text helpers by fixed inputs and outputs, with the clock replaced where the result
 * depends on the time.
 */
#include "data/text_routines.h"

#include <gtest/gtest.h>

#include "platform/dos/clock.h"

namespace {

// The width of ZeroPad is a minimum, so 123456 keeps its six digits at width 3, whereas PadCut
// gives exactly its width.
TEST(TextRoutines, TrimPadRemoveAndZeroPad) {
  EXPECT_EQ(brolaj::Trim("  a b  "), "a b");
  EXPECT_EQ(brolaj::Trim("   "), "");
  EXPECT_EQ(brolaj::PadCut("abc", 5), "abc  ");
  EXPECT_EQ(brolaj::PadCut("abcdef", 4), "abcd");
  EXPECT_EQ(brolaj::RemoveChar("1 234 567", ' '), "1234567");
  EXPECT_EQ(brolaj::ZeroPad(42, 5), "00042");
  EXPECT_EQ(brolaj::ZeroPad(123456, 3), "123456");
  EXPECT_EQ(brolaj::TwoDigits(7), "07");
  EXPECT_EQ(brolaj::TwoDigits(12), "12");
  EXPECT_EQ(brolaj::HeapText(std::nullopt), "");
}

TEST(TextRoutines, NumbersInTheDisplayForm) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (auto [in, out] : std::initializer_list<Case>{
           {"-2345.50", "-2.345,50"},
           {"12.5", "12,5"},
           {"1000", "1.000"},        // longer than the input, not cut
           {"   12.5", "   12,5"},   // padded back to seven characters
           {"1234567.891", "1.234.567,891"},
           {"123", "123"},
           {"  -5", "  -5"},
       }) {
    // The input's width is kept by leading spaces where the result is shorter, but "1000" grows
    // from four to five characters through its dot.
    EXPECT_EQ(brolaj::FormatNumberText(in), out) << in;
  }
}

TEST(TextRoutines, NowTextUsesTheClock) {
  // A one-digit day, month, hour and minute show that each is padded to two digits.
  dos::ManualClock clock(dos::DateTime{.year = 1998, .month = 3, .day = 5, .hour = 9, .minute = 7});
  dos::ScopedClock use(clock);
  EXPECT_EQ(brolaj::NowText(), "05.03.1998/09:07");
}

}  // namespace
