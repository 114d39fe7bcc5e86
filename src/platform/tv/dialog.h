// TDialog: a window for questions, grey by default, that runs modally: Esc asks to cancel
// (cmCancel), Enter presses the default button (broadcast cmDefault), and cmOK, cmCancel,
// cmYes and cmNo end it with that command once Valid agrees.
#pragma once

#include <string>

#include "platform/tv/window.h"

namespace tv {

constexpr int16_t dpGrayDialog = 0;

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string title);
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  const TPalette* GetPalette() const override;
};

}  // namespace tv
