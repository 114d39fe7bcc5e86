/*
 * Checks that a pulse advances two shared counters when the second it is given changes, and that
 * its flag freezes the idle one.
 */
#include "ui/seconds_counter.h"

#include <gtest/gtest.h>

namespace {

class SecondsPulseTest : public ::testing::Test {
 protected:
  // These globals outlive each fixture; without the reset, totals would carry over between tests.
  SecondsPulseTest() { brolaj::SecondsCounter = brolaj::IdleSeconds = 0; }
  brolaj::SecondsPulse pulse;
};

TEST_F(SecondsPulseTest, AdvancesOncePerObservedSecond) {
  EXPECT_TRUE(pulse.Tick(58, false));  // the first tick always counts
  EXPECT_FALSE(pulse.Tick(58, false));
  EXPECT_TRUE(pulse.Tick(59, false));
  EXPECT_TRUE(pulse.Tick(0, false));  // the minute's wrap
  EXPECT_TRUE(pulse.Tick(30, false));  // several seconds missed: still one step
  EXPECT_EQ(brolaj::SecondsCounter, 4);
  EXPECT_EQ(brolaj::IdleSeconds, 4);
}

TEST_F(SecondsPulseTest, SaverHoldsIdleSecondsAndTheCounterSkipsNever) {
  brolaj::SecondsCounter = 2147483646;
  brolaj::IdleSeconds = 7;
  // A new pulse's first tick counts, taking 2147483646 to 0, not 2147483647.
  pulse.Tick(1, true);
  EXPECT_EQ(brolaj::SecondsCounter, 0);
  EXPECT_EQ(brolaj::IdleSeconds, 7);
}

}  // namespace
