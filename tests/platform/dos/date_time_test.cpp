/*
 * Checks the packed 16-bit DOS date and time against DateTime in both directions, and the
 * conversion of a time_t to local time. The date holds years since 1980, month and day; the time
 * holds hours, minutes and seconds halved. Moments outside 1980 to 2107 are clamped to the nearest
 * end.
 */
#include "platform/dos/date_time.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using namespace dos;

TEST(DosDateTime, Packing) {
  struct Case {
    DateTime moment;
    uint16_t date;
    uint16_t time;
  };
  for (const auto& [moment, date, time] : std::initializer_list<Case>{
           // ((2023 - 1980) << 9) | (5 << 5) | 17 and (14 << 11) | (32 << 5) | (47 / 2)
           {{.year = 2023, .month = 5, .day = 17, .hour = 14, .minute = 32, .second = 47}, 22193, 29719},
           {{.year = 1980, .month = 1, .day = 1}, 33, 0},
           {{.year = 2107, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 59}, 65439, 49021},
           {{.year = 1979, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 59}, 33, 0},  // clamped
           {{.year = 2108, .month = 1, .day = 1}, 65439, 49021},
       }) {
    EXPECT_EQ(PackDosDate(moment), date) << moment.year;
    EXPECT_EQ(PackDosTime(moment), time) << moment.year;
  }
}

TEST(DosDateTime, Unpacking) {
  // 47 seconds were packed as 23 pairs, so an odd second comes back as the even one below: 46.
  EXPECT_EQ(UnpackDosDateTime(22193, 29719),
            (DateTime{.year = 2023, .month = 5, .day = 17, .dayOfWeek = 3, .hour = 14, .minute = 32, .second = 46}));
  EXPECT_EQ(UnpackDosDateTime(33, 0), DateTime{});  // 1980-01-01 was a Tuesday
  const DateTime bad = UnpackDosDateTime(0, 0);      // month 0, as some files hold it
  EXPECT_EQ(bad.month, 0);
  // No weekday can be worked out for month 0, so it stays 0.
  EXPECT_EQ(bad.dayOfWeek, 0);
}

TEST(DosDateTime, LocalTimeOfAMoment) {
  // tm counts months from 0 and years from 1900: this is 29 February 2024.
  std::tm local{.tm_sec = 5, .tm_min = 4, .tm_hour = 3, .tm_mday = 29, .tm_mon = 1, .tm_year = 124};
  local.tm_isdst = -1;
  const DateTime moment = LocalDateTime(std::mktime(&local));
  EXPECT_EQ(moment, (DateTime{.year = 2024, .month = 2, .day = 29, .dayOfWeek = 4, .hour = 3, .minute = 4, .second = 5}));
}

}  // namespace
