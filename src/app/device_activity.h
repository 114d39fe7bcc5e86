// DeviceActivity: the back end as the suite's application reads it. Every key and mouse
// report that comes from the terminal sets IdleSeconds to 0 before the toolkit sees it, so
// the screen saver counts idle time from the user's last action only.
#pragma once

#include "platform/term/back_end.h"

namespace brolaj {

class DeviceActivity : public term::BackEnd {
 public:
  explicit DeviceActivity(term::BackEnd& devices) : devices_(devices) {}

  term::ScreenSize Size() const override { return devices_.Size(); }
  void Draw(std::span<const term::CellChange> changes) override { devices_.Draw(changes); }
  void SetCursor(int32_t x, int32_t y, bool visible, bool block) override {
    devices_.SetCursor(x, y, visible, block);
  }
  std::optional<term::InputEvent> ReadEvent(int32_t timeoutMs) override;
  int64_t NowMs() const override { return devices_.NowMs(); }
  void Beep() override { devices_.Beep(); }

 private:
  term::BackEnd& devices_;
};

}  // namespace brolaj
