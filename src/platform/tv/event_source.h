// TEventSource: turns what the back end reports into the toolkit's keyboard and mouse
// events. The mouse gives presses, releases and moves; two presses of the same button at
// the same place within DoubleDelay ticks (18.2 a second) make a double click; a button held
// still repeats as evMouseAuto, first after RepeatDelay ticks, then every tick;
// MouseReverse swaps the left and right buttons.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/term/back_end.h"
#include "platform/tv/event.h"

namespace tv {

// The mouse settings the user can change.
inline uint16_t DoubleDelay = 8;
inline bool MouseReverse = false;
inline uint16_t RepeatDelay = 8;

class TEventSource {
 public:
  explicit TEventSource(term::BackEnd& backEnd) : backEnd_(backEnd) {}

  // Milliseconds of `ticks` timer ticks.
  static int64_t TicksToMs(int64_t ticks) { return ticks * 10000 / 182; }

  // Waits at most `timeoutMs` for input. Key and mouse events come back in `event`; a new
  // screen size comes back in `resized` (with `event` evNothing). False when nothing came.
  bool Read(TEvent& event, int32_t timeoutMs, std::optional<term::ScreenSize>& resized);

 private:
  term::BackEnd& backEnd_;
  uint8_t buttons_ = 0;
  TPoint where_;
  uint8_t lastDownButtons_ = 0;
  TPoint lastDownWhere_;
  int64_t lastDownMs_ = 0;
  bool lastDownWasDouble_ = true;  // no press yet: the first one cannot be a double click
  int64_t nextAutoMs_ = 0;
};

}  // namespace tv
