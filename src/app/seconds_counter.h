// The module's seconds pulse. The clock view ticks it once per idle pass; each time the
// second it shows changes, SecondsCounter and IdleSeconds advance by one. They count observed
// second changes, not elapsed seconds. SecondsCounter never holds 2147483647, which message
// boxes take as "never"; IdleSeconds stands still while the screen saver runs.
#pragma once

#include <cstdint>
#include <string>

namespace brolaj {

extern int32_t SecondsCounter;
extern int32_t IdleSeconds;

constexpr int32_t kNever = 2147483647;

// "HH:MM:SS".
std::string FormatTimeStr(int hour, int minute, int second);

class SecondsPulse {
 public:
  // True when `second` differs from the last one seen (the first call always does); then the
  // counters have advanced.
  bool Tick(int second, bool saverActive);

 private:
  uint16_t lastSecond_ = 0xFFFF;
};

// The free-memory figure as the status line shows it in `width` columns: bytes, or KiB with
// a "K" when the bytes do not fit; right-aligned.
std::string MemoryFigureText(uint64_t bytes, size_t width = 9);
// The memory that the system has available to programs, in bytes (0 when unknown).
uint64_t AvailableMemory();

// Loop rounds per hundredth of a second: a count to 1,000,000 timed on the monotonic clock.
int32_t MeasureLoopSpeed();

}  // namespace brolaj
