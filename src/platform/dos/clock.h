// The clock seam: the date and time of day (with hundredths, as DOS gives them), a
// monotonic count for measuring waits, and the pause between attempts. The module reads
// time only through CurrentClock(), so a test installs a ManualClock and sets the time.
//
//   ManualClock clock(DateTime{.year = 2024, .month = 3, .day = 31, .hour = 23});
//   ScopedClock use(clock);
//   CurrentClock().Sleep(std::chrono::milliseconds(50));  // returns at once, time moves on
#pragma once

#include <chrono>

#include "platform/dos/date_time.h"

namespace dos {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;                          // local date and time
  virtual std::chrono::milliseconds Monotonic() = 0;   // never goes back
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

// The computer's clock.
class SystemClock : public Clock {
 public:
  static SystemClock& Instance();
  DateTime Now() override;
  std::chrono::milliseconds Monotonic() override;
  void Sleep(std::chrono::milliseconds duration) override;
};

// A clock that stands still until told to move: Advance and Sleep move the date, the time
// and the monotonic count together; Set changes only the date and time.
class ManualClock : public Clock {
 public:
  explicit ManualClock(const DateTime& start);
  void Set(const DateTime& moment);
  void Advance(std::chrono::milliseconds duration);

  DateTime Now() override;
  std::chrono::milliseconds Monotonic() override { return elapsed_; }
  void Sleep(std::chrono::milliseconds duration) override { Advance(duration); }

 private:
  std::chrono::sys_time<std::chrono::milliseconds> now_;  // local time, counted as if UTC
  std::chrono::milliseconds elapsed_{0};
};

// The clock in use: the system clock unless a test installed another.
Clock& CurrentClock();
// Installs `clock` (not owned) and returns the one it replaces; nullptr restores the system clock.
Clock* SetClock(Clock* clock);

class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock) : previous_(SetClock(&clock)) {}
  ~ScopedClock() { SetClock(previous_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

}  // namespace dos
