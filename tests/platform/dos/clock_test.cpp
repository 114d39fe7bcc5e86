/*
 * Checks the two clocks behind CurrentClock. ManualClock keeps a date that Set, Sleep and Advance
 * change, and a separate monotonic count that only Sleep and Advance move. SystemClock reads real
 * local time and really sleeps, so its results are checked against bounds, not exact values.
 * ScopedClock installs a clock until its scope ends.
 */
#include "platform/dos/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

using namespace dos;
using std::chrono::milliseconds;

TEST(ManualClock, TimeMovesOnlyWhenTold) {
  ManualClock clock({.year = 2024, .month = 2, .day = 28, .hour = 23, .minute = 59, .second = 59, .hundredths = 99});
  EXPECT_EQ(clock.Now(), (DateTime{.year = 2024, .month = 2, .day = 28, .dayOfWeek = 3, .hour = 23, .minute = 59,
                                   .second = 59, .hundredths = 99}));
  // 59.99 s plus 0.02 s is 60.01 s, which carries through minute, hour and day into 29 February,
  // as 2024 is a leap year.
  clock.Sleep(milliseconds(20));
  EXPECT_EQ(clock.Now(), (DateTime{.year = 2024, .month = 2, .day = 29, .dayOfWeek = 4, .hundredths = 1}));
  EXPECT_EQ(clock.Monotonic(), milliseconds(20));
  clock.Advance(std::chrono::hours(24));
  EXPECT_EQ(clock.Now().month, 3);
  EXPECT_EQ(clock.Now().day, 1);
  EXPECT_EQ(clock.Monotonic(), milliseconds(20 + 86'400'000));

  clock.Set({.year = 2000, .month = 1, .day = 1});  // setting the date does not move the count
  EXPECT_EQ(clock.Now(), (DateTime{.year = 2000, .month = 1, .day = 1, .dayOfWeek = 6}));
  EXPECT_EQ(clock.Monotonic(), milliseconds(20 + 86'400'000));
}

TEST(ManualClock, InstalledForAScope) {
  ManualClock clock({.year = 1999, .month = 12, .day = 31});
  {
    ScopedClock use(clock);
    EXPECT_EQ(&CurrentClock(), &clock);
    EXPECT_EQ(CurrentClock().Now().year, 1999);
  }
  EXPECT_EQ(&CurrentClock(), &SystemClock::Instance());
}

TEST(SystemClock, GivesTheLocalTimeAndMeasures) {
  SystemClock& clock = SystemClock::Instance();
  // The system clock itself, not time(), which reads a coarser clock that may lag behind.
  const auto Seconds = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
  const std::time_t before = Seconds();
  // Taken between two readings in whole seconds, so the local time, cut to seconds, must lie
  // within them.
  const DateTime now = clock.Now();
  const std::time_t after = Seconds();
  std::tm local{.tm_sec = now.second, .tm_min = now.minute, .tm_hour = now.hour, .tm_mday = now.day,
                .tm_mon = now.month - 1, .tm_year = now.year - 1900};
  // A negative value lets mktime work out whether daylight saving time applies.
  local.tm_isdst = -1;
  EXPECT_GE(std::mktime(&local), before);
  EXPECT_LE(std::mktime(&local), after);
  EXPECT_GE(now.hundredths, 0);
  EXPECT_LE(now.hundredths, 99);

  const milliseconds start = clock.Monotonic();
  clock.Sleep(milliseconds(20));
  // A sleep may last longer than asked, so only the lower bound is certain.
  EXPECT_GE(clock.Monotonic() - start, milliseconds(20));
}

}  // namespace
