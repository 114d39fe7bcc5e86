/*
 * Checks the text of the period indicator, built from global caption, month and year, with Initial
 * shown for month 0 and a question mark for month 13.
 */
#include "data/working_period.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkingPeriod, IndicatorText) {
  brolaj::PeriodCaption = "SRL";
  brolaj::CurrentMonth = 3;
  brolaj::CurrentYear = 1998;
  const std::string text = brolaj::PeriodIndicatorText();
  EXPECT_EQ(text, "\xDDSRL \x10Mar.1998\x11 DEPOZIT CENTRAL\xDE");
  EXPECT_EQ(text.size(), 32u);
  brolaj::CurrentMonth = 0;
  EXPECT_NE(brolaj::PeriodIndicatorText().find("\x10Initial.1998\x11"), std::string::npos);
  EXPECT_EQ(brolaj::MonthName(13), "?");  // a damaged period file shows no garbage
}

}  // namespace
