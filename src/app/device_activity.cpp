/*
 * Passes input through unchanged; a timeout or a resize leaves the idle count as it was.
 */
#include "app/device_activity.h"

#include "ui/seconds_counter.h"

namespace brolaj {

std::optional<term::InputEvent> DeviceActivity::ReadEvent(int32_t timeoutMs) {
  auto input = devices_.ReadEvent(timeoutMs);
  if (input && input->kind != term::InputEvent::Kind::Resize) IdleSeconds = 0;
  return input;
}

}  // namespace brolaj
