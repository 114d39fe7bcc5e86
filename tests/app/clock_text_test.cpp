#include <gtest/gtest.h>

#include "app/clock_view.h"
#include "app/memory_view.h"
#include "app/suite_app.h"

namespace {

TEST(ClockText, TimeAndMemoryFigures) {
  EXPECT_EQ(brolaj::FormatTimeStr(9, 5, 0), "09:05:00");
  // Seven characters at most, two blanks in front: bytes, then K, M, G with the letter.
  EXPECT_EQ(brolaj::MemoryFigureText(523456), "   523456");
  EXPECT_EQ(brolaj::MemoryFigureText(9999999), "  9999999");
  EXPECT_EQ(brolaj::MemoryFigureText(10000000), "    9765K");             // 9765.6 KiB
  EXPECT_EQ(brolaj::MemoryFigureText(999999999), "  976562K");            // 976562.5 KiB
  EXPECT_EQ(brolaj::MemoryFigureText(1024000000), "     976M");            // 1000000 KiB is 8 wide
  EXPECT_EQ(brolaj::MemoryFigureText(1024ull * 10000000), "    9765M");    // 9765.6 MiB
  EXPECT_EQ(brolaj::MemoryFigureText(uint64_t(24) << 30), "   24576M");   // 24 GiB
  EXPECT_EQ(brolaj::MemoryFigureText(uint64_t(10000) << 30), "   10000G");
  EXPECT_EQ(brolaj::MemoryFigureText(UINT64_MAX), "16777215T");  // the last unit, whatever its width
  EXPECT_GT(brolaj::MeasureLoopSpeed(), 0);
}

}  // namespace
