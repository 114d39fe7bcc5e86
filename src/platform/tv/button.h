// TButton: a push button with a title whose ~letter~ is its hot key. Pressing it (a click,
// Space or Enter while focused, Alt+letter anywhere in its owner, the plain letter when the
// focused view leaves it) sends its command to the owner, or broadcasts it for buttons that
// cannot take the focus (the calculator's keys). The default button takes Enter (cmDefault)
// unless another button has the focus. A button is disabled while its command is.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/view.h"

namespace tv {

// Button flags.
constexpr uint8_t bfNormal = 0x00;
constexpr uint8_t bfDefault = 0x01;    // takes Enter when no other button has the focus
constexpr uint8_t bfBroadcast = 0x04;  // broadcasts its command to the owner instead of posting it

class TButton : public TView {
 public:
  // The bounds include the shadow: a button 10 x 2 shows an 8-column face and its shadow.
  // Buttons take the focus and act on the click that focuses them (ofFirstClick); clear
  // ofSelectable for a button that must never take the focus.
  TButton(const TRect& bounds, std::string title, uint16_t command, uint8_t flags);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  // Entries: normal, default and selected text, disabled text, normal, default and selected
  // hot key, shadow.
  const TPalette* GetPalette() const override;
  // Acts as if pressed: tells the history buttons to record their lines, then posts or
  // broadcasts the command.
  virtual void Press();

  const std::string& Title() const { return title_; }
  // Whether Enter presses this button now.
  bool AmDefault() const { return amDefault_; }

 private:
  void MakeDefault(bool enable);
  // Follows the mouse while the button is held; true when it is released on the face.
  bool TrackPress(TEvent& event);

  std::string title_;
  uint16_t command_;
  uint8_t flags_;
  bool amDefault_;
  bool down_ = false;  // drawn pressed while the mouse holds it
};

}  // namespace tv
