#include "ui/seconds_counter.h"

namespace brolaj {

int32_t SecondsCounter = 0;
int32_t IdleSeconds = 0;

bool SecondsPulse::Tick(int second, bool saverActive) {
  // An unsigned difference: the wrap from 59 to 0 is a change like any other.
  if (uint16_t(uint16_t(second) - lastSecond_) < 1) return false;
  lastSecond_ = uint16_t(second);
  if (!saverActive) ++IdleSeconds;
  SecondsCounter = SecondsCounter + 1 == kNever ? 0 : SecondsCounter + 1;
  return true;
}

}  // namespace brolaj
