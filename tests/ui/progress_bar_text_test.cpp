/*
 * Checks the text of a 60-column bar: work done is divided by the step size into half columns,
 * which go blank from the left.
 */
#include "ui/progress_bar_text.h"

#include <gtest/gtest.h>

namespace {

std::string Bar(int spaces, bool half) {
  std::string bar(spaces, ' ');
  if (half) bar += '\xDE';
  // resize also cuts, so the blanks and half block together must not exceed 60.
  bar.resize(60, '\xDB');
  return bar;
}

TEST(ProgressBar, BlocksShowTheWorkLeft) {
  const long double zeroTotal = brolaj::ProgressStepSize(0);
  EXPECT_EQ(zeroTotal, 1);
  EXPECT_EQ(brolaj::ProgressBarText(0, zeroTotal), Bar(0, false));
  EXPECT_EQ(brolaj::ProgressBarText(60, zeroTotal), Bar(30, false));  // 30 columns of blocks left
  EXPECT_EQ(brolaj::ProgressBarText(119, zeroTotal), std::string(59, ' ') + "\xDE");
  // Past 120 half columns the text stays at 60 blanks.
  EXPECT_EQ(brolaj::ProgressBarText(500, zeroTotal), std::string(60, ' '));

  const long double step = brolaj::ProgressStepSize(121000);  // 1000 a half column
  // 60400 / 1000 = 60.4, rounded to 60 half columns.
  EXPECT_EQ(brolaj::ProgressBarText(60400, step), Bar(30, false));
  EXPECT_EQ(brolaj::ProgressBarText(61000, step), Bar(30, true));
  EXPECT_EQ(brolaj::ProgressBarText(60500, step), Bar(30, false));  // 60.5: the even neighbour
  EXPECT_EQ(brolaj::ProgressBarText(61500, step), Bar(31, false));  // 61.5: the even neighbour
}

}  // namespace
