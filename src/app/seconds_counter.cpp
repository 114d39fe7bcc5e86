/*
 * Advances the two second counters as the clock's second changes, and produces the time,
 * free-memory and loop-speed figures.
 */
#include "app/seconds_counter.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "data/text_routines.h"

namespace brolaj {

int32_t SecondsCounter = 0;
int32_t IdleSeconds = 0;

std::string FormatTimeStr(int hour, int minute, int second) {
  return TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

// The initial 0xFFFF matches no second from 0 to 59, so the first call counts. Skipped seconds are
// not made up: 10 followed by 13 adds one.
bool SecondsPulse::Tick(int second, bool saverActive) {
  // An unsigned difference: the wrap from 59 to 0 is a change like any other.
  if (uint16_t(uint16_t(second) - lastSecond_) < 1) return false;
  lastSecond_ = uint16_t(second);
  if (!saverActive) ++IdleSeconds;
  // From 2147483646 the count restarts at 0, which skips kNever and also keeps the addition from
  // overflowing.
  SecondsCounter = SecondsCounter + 1 == kNever ? 0 : SecondsCounter + 1;
  return true;
}

std::string MemoryFigureText(uint64_t bytes, size_t width) {
  std::string text = std::to_string(bytes);
  // With 9 columns, 2147483648 has 10 digits and becomes "2097152K", padded with one blank. A KiB
  // figure that is still too long is not cut.
  if (text.size() > width) text = std::to_string(bytes / 1024) + "K";
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

uint64_t AvailableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string name;
    uint64_t kib = 0;
    // The extracted name keeps its colon, because extraction stops only at white space.
    if (fields >> name >> kib && name == "MemAvailable:") return kib * 1024;
  }
  return 0;
}

int32_t MeasureLoopSpeed() {
  const auto start = std::chrono::steady_clock::now();
  [[maybe_unused]] static volatile int32_t counter;  // volatile: the loop must really run
  for (int32_t i = 1; i <= 1'000'000; ++i) counter = i;
  const auto hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count() / 10;
  // A run under 10 ms truncates to 0 and must not reach the division. A run of 25 ms counts as 2
  // hundredths and gives 500,000.
  return hundredths == 0 ? 100'000 : int32_t(1'000'000 / hundredths);
}

}  // namespace brolaj
