/*
 * Converts between separate date fields and the two packed 16-bit words of DOS, and from Unix
 * seconds to local time. The date word holds year, month and day in 7, 4 and 5 bits; the time word
 * holds hour, minute and half-seconds in 5, 6 and 5.
 */
#include "platform/dos/date_time.h"

#include <chrono>
#include <ctime>

namespace dos {
namespace {

constexpr int kFirstYear = 1980;
// Seven bits hold 0..127, so the last year is 2107.
constexpr int kLastYear = kFirstYear + 127;

}  // namespace

uint16_t PackDosDate(const DateTime& moment) {
  // Years outside the range become its first or last moment; PackDosTime makes the same tests, so
  // both words agree.
  if (moment.year < kFirstYear) return (1 << 5) | 1;
  if (moment.year > kLastYear) return uint16_t((127 << 9) | (12 << 5) | 31);
  // 31 March 2024 gives 44 * 512 + 3 * 32 + 31 = 22655.
  return uint16_t(((moment.year - kFirstYear) << 9) | (moment.month << 5) | moment.day);
}

uint16_t PackDosTime(const DateTime& moment) {
  if (moment.year < kFirstYear) return 0;
  if (moment.year > kLastYear) return uint16_t((23 << 11) | (59 << 5) | 29);
  // Seconds are stored in twos, so 37 is kept as 18 and reads back as 36.
  return uint16_t((moment.hour << 11) | (moment.minute << 5) | (moment.second / 2));
}

DateTime UnpackDosDateTime(uint16_t date, uint16_t time) {
  DateTime moment;
  moment.year = kFirstYear + (date >> 9);
  moment.month = (date >> 5) & 0x0F;
  moment.day = date & 0x1F;
  const std::chrono::year_month_day ymd{std::chrono::year(moment.year), std::chrono::month(unsigned(moment.month)),
                                        std::chrono::day(unsigned(moment.day))};
  // A packed word can hold an impossible date such as month 0; its fields are kept as read and the
  // weekday becomes 0.
  moment.dayOfWeek = ymd.ok() ? int(std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding()) : 0;
  moment.hour = time >> 11;
  moment.minute = (time >> 5) & 0x3F;
  moment.second = (time & 0x1F) * 2;
  return moment;
}

DateTime LocalDateTime(int64_t epochSeconds) {
  const std::time_t seconds = std::time_t(epochSeconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  DateTime moment;
  // The tm structure counts years from 1900 and months from 0.
  moment.year = local.tm_year + 1900;
  moment.month = local.tm_mon + 1;
  moment.day = local.tm_mday;
  moment.dayOfWeek = local.tm_wday;
  moment.hour = local.tm_hour;
  moment.minute = local.tm_min;
  moment.second = local.tm_sec;
  return moment;
}

}  // namespace dos
