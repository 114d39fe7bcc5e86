#include "platform/tv/event_source.h"

#include <algorithm>

namespace tv {
namespace {

uint8_t Swapped(uint8_t buttons) {
  if (!MouseReverse) return buttons;
  return uint8_t((buttons & ~(mbLeftButton | mbRightButton)) | ((buttons & mbLeftButton) << 1) |
                 ((buttons & mbRightButton) >> 1));
}

}  // namespace

bool TEventSource::Read(TEvent& event, int32_t timeoutMs, std::optional<term::ScreenSize>& resized) {
  event = TEvent{};
  if (buttons_) {
    const int64_t untilAuto = std::max<int64_t>(0, nextAutoMs_ - backEnd_.NowMs());
    timeoutMs = int32_t(std::min<int64_t>(timeoutMs, untilAuto));
  }
  const std::optional<term::InputEvent> in = backEnd_.ReadEvent(timeoutMs);
  const int64_t now = backEnd_.NowMs();
  if (!in) {
    if (buttons_ && now >= nextAutoMs_) {
      event.what = evMouseAuto;
      event.mouse = {where_, buttons_, false};
      nextAutoMs_ = now + TicksToMs(1);
      return true;
    }
    return false;
  }
  switch (in->kind) {
    case term::InputEvent::Kind::Key:
      event = TEvent::Key(in->keyCode, in->shiftState);
      return true;
    case term::InputEvent::Kind::Resize:
      resized = term::ScreenSize{in->x, in->y};
      return true;
    case term::InputEvent::Kind::Mouse: break;
  }
  const uint8_t buttons = Swapped(in->buttons);
  const TPoint where{in->x, in->y};
  const uint8_t pressed = uint8_t(buttons & ~buttons_);
  if (pressed) {
    const bool isDouble = !lastDownWasDouble_ && pressed == lastDownButtons_ &&
                          where == lastDownWhere_ && now - lastDownMs_ <= TicksToMs(DoubleDelay);
    event.what = evMouseDown;
    event.mouse = {where, pressed, isDouble};
    lastDownButtons_ = pressed;
    lastDownWhere_ = where;
    lastDownMs_ = now;
    lastDownWasDouble_ = isDouble;
    nextAutoMs_ = now + TicksToMs(RepeatDelay);
  } else if (buttons != buttons_ && (buttons_ & ~buttons)) {
    event.what = evMouseUp;
    event.mouse = {where, uint8_t(buttons_ & ~buttons), false};
  } else if (where != where_) {
    event.what = evMouseMove;
    event.mouse = {where, buttons, false};
  }
  buttons_ = buttons;
  where_ = where;
  return event.what != evNothing;
}

}  // namespace tv
