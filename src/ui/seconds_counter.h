// The module's seconds pulse. The clock view ticks it once per idle pass; each time the
// second it shows changes, SecondsCounter and IdleSeconds advance by one. They count observed
// second changes, not elapsed seconds. SecondsCounter never holds 2147483647, which message
// boxes take as "never"; IdleSeconds stands still while the screen saver runs.
#pragma once

#include <cstdint>

namespace brolaj {

extern int32_t SecondsCounter;
extern int32_t IdleSeconds;

constexpr int32_t kNever = 2147483647;

class SecondsPulse {
 public:
  // True when `second` differs from the last one seen (the first call always does); then the
  // counters have advanced.
  bool Tick(int second, bool saverActive);

 private:
  uint16_t lastSecond_ = 0xFFFF;
};

}  // namespace brolaj
