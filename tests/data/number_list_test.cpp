/*
 * Checks which texts ParseNumberList accepts as comma-separated numbers and ranges, looking only
 * at its yes or no.
 */
#include "data/number_list.h"

#include <gtest/gtest.h>

namespace {

// A range must rise, so 5..5 fails like 5..3. 255 passes and 256 fails, alone or as a range's end.
// A tab is not dropped as a space is.
TEST(NumberListTest, ListsAndNotLists) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"0..6", true},       {"7,8", true},        {"0..6, 8", true},   {" 0 , 3 ,6,7 ", true},
      {"0..255", true},     {"007", true},        {"1 2", true},       // spaces go before the items are read
      {"", false},          {"   ", false},       {"5..3", false},     {"5..5", false},
      {"256", false},       {"0..256", false},    {"1,,2", false},     {"1,", false},
      {",1", false},        {"..3", false},       {"3..", false},      {"1...3", false},
      {"1..3..5", false},   {"+5", false},        {"-1", false},       {"$FF", false},
      {"1\t2", false},      {"99999999999999999999", false},
  };
  for (const auto& c : cases) EXPECT_EQ(brolaj::ParseNumberList(c.text), c.valid) << '"' << c.text << '"';
}

}  // namespace
