#include <gtest/gtest.h>

#include "app/clock_view.h"
#include "app/memory_view.h"
#include "app/suite_app.h"

namespace {

TEST(ClockText, TimeAndMemoryFigures) {
  EXPECT_EQ(brolaj::FormatTimeStr(9, 5, 0), "09:05:00");
  EXPECT_EQ(brolaj::MemoryFigureText(523456), "   523456");
  EXPECT_EQ(brolaj::MemoryFigureText(999999999), "999999999");
  EXPECT_EQ(brolaj::MemoryFigureText(1000000000), "  976562K");
  EXPECT_EQ(brolaj::MemoryFigureText(uint64_t(24) << 30), "25165824K");  // 24 GiB
  EXPECT_GT(brolaj::MeasureLoopSpeed(), 0);
}

}  // namespace
