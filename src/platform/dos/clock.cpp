/*
 * Provides the real clock and a hand-driven one behind a single installed pointer. Code that asks
 * for the current clock gets the installed one, or the system clock when the pointer is null. The
 * manual clock keeps one time point and splits it into fields when asked.
 */
#include "platform/dos/clock.h"

#include <ctime>
#include <thread>

namespace dos {
namespace {

Clock* installed = nullptr;

}  // namespace

SystemClock& SystemClock::Instance() {
  static SystemClock instance;
  return instance;
}

DateTime SystemClock::Now() {
  std::timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  DateTime moment = LocalDateTime(now.tv_sec);
  // One hundredth is 10,000,000 ns, so the result lies in 0..99.
  moment.hundredths = int(now.tv_nsec / 10'000'000);
  return moment;
}

std::chrono::milliseconds SystemClock::Monotonic() {
  // The steady clock is not moved by changes to the computer's date, so measured waits stay right.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void SystemClock::Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

ManualClock::ManualClock(const DateTime& start) { Set(start); }

void ManualClock::Set(const DateTime& moment) {
  using namespace std::chrono;
  const year_month_day date{year(moment.year), month(unsigned(moment.month)), day(unsigned(moment.day))};
  now_ = sys_days(date) + hours(moment.hour) + minutes(moment.minute) + seconds(moment.second) +
         milliseconds(moment.hundredths * 10);
}

void ManualClock::Advance(std::chrono::milliseconds duration) {
  now_ += duration;
  // Moving this count too lets a loop that sleeps and checks Monotonic reach its limit.
  elapsed_ += duration;
}

DateTime ManualClock::Now() {
  using namespace std::chrono;
  // Rounds down to midnight, also before 1970, so the time of day is never negative.
  const sys_days date = floor<days>(now_);
  const year_month_day ymd{date};
  const hh_mm_ss time{now_ - date};
  DateTime moment;
  moment.year = int(ymd.year());
  moment.month = int(unsigned(ymd.month()));
  moment.day = int(unsigned(ymd.day()));
  // Sunday is 0, as in the tm_wday that the system clock's date uses.
  moment.dayOfWeek = int(weekday(date).c_encoding());
  moment.hour = int(time.hours().count());
  moment.minute = int(time.minutes().count());
  moment.second = int(time.seconds().count());
  moment.hundredths = int(time.subseconds().count() / 10);
  return moment;
}

Clock& CurrentClock() { return installed ? *installed : SystemClock::Instance(); }

Clock* SetClock(Clock* clock) {
  // Never null: with nothing installed it is the system clock, so handing it back to SetClock
  // restores the earlier state and scopes can nest.
  Clock* previous = &CurrentClock();
  installed = clock;
  return previous;
}

}  // namespace dos
