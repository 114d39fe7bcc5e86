/*
 * Draws a caption and passes clicks and hot keys on as focus for the linked view. The highlight is
 * not set when focus is requested; it follows the focus broadcasts, so it also tracks focus
 * changes made by other means.
 */
#include "platform/tv/label.h"

#include <utility>

#include "platform/tv/group.h"

namespace tv {

TLabel::TLabel(const TRect& bounds, std::string text, TView* link)
    : TStaticText(bounds, std::move(text)), link_(link) {
  // Alt+letter has to be seen before the focused view handles keys, the plain letter only after it
  // has declined them; hence both phases.
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

const TPalette* TLabel::GetPalette() const {
  static const TPalette palette{7, 8, 9, 9};
  return &palette;
}

void TLabel::Draw() {
  // The low byte selects the text color and the high byte the hot key's: 0x0402 means entries 2
  // and 4.
  const uint16_t color = light_ ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(color & 0xFF), size.x);
  b.MoveCStr(1, text_, color);
  if (showMarkers) b.PutChar(0, kSpecialChars[light_ ? 0 : 4]);
  WriteLine(0, 0, size.x, 1, b);
}

void TLabel::FocusLink() {
  if (link_ && (link_->options & ofSelectable) && !(link_->state & sfDisabled)) link_->Focus();
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.what == evMouseDown) {
    FocusLink();
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    const uint8_t hot = HotKey(text_);
    if (hot == 0) return;
    uint8_t typed = event.keyDown.CharCode();
    if (typed >= 'a' && typed <= 'z') typed = uint8_t(typed - 32);
    if (event.keyDown.keyCode == GetAltCode(hot) ||
        (owner && owner->phase == TGroup::Phase::phPostProcess && typed == hot)) {
      FocusLink();
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && (event.message.command == cmReceivedFocus ||
                                           event.message.command == cmReleasedFocus)) {
    // Reads the link's own state, so broadcasts about other views leave the label unchanged and
    // cause no redraw.
    const bool light = link_ && (link_->state & sfFocused);
    if (light != light_) {
      light_ = light;
      DrawView();
    }
  }
}

}  // namespace tv
