// Calendar date and time of day as DOS gives them, and the packed 16-bit forms that DOS
// stores with every file: date ((year - 1980) << 9) | (month << 5) | day, time
// (hour << 11) | (minute << 5) | (second / 2). Times are local, as under DOS.
//
//   const DateTime now = CurrentClock().Now();
//   uint16_t date = PackDosDate(now), time = PackDosTime(now);
#pragma once

#include <cstdint>

namespace dos {

struct DateTime {
  int year = 1980;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int dayOfWeek = 2;  // 0 = Sunday .. 6 = Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;

  bool operator==(const DateTime&) const = default;
};

// A moment before 1980 packs as 1980-01-01 00:00:00, one after 2107 as 2107-12-31 23:59:58,
// the limits of the packed form.
uint16_t PackDosDate(const DateTime& moment);
uint16_t PackDosTime(const DateTime& moment);
// The day of the week is computed; fields out of range are kept as they are stored.
DateTime UnpackDosDateTime(uint16_t date, uint16_t time);

// The local date and time of a moment in seconds since the epoch.
DateTime LocalDateTime(int64_t epochSeconds);

}  // namespace dos
