/*
 * Draws a push button with its shadow and turns a click, a shortcut key, Space or Enter, or the
 * default broadcast into a call of Press, which sends the command. Which button answers cmDefault
 * is held in amDefault_, and buttons pass that role around with grab and release broadcasts
 * through their owner as the focus moves. The look also depends on amDefault_ and down_, so each
 * later change of either is followed by a redraw.
 */
#include "platform/tv/button.h"

#include <algorithm>
#include <utility>

#include "platform/tv/group.h"

namespace tv {
namespace {

constexpr uint8_t kShadowRight = 0xDC;   // lower half block, beside the top row of the face
constexpr uint8_t kShadowSide = 0xDB;    // full block, beside the other rows
constexpr uint8_t kShadowBottom = 0xDF;  // upper half block, under the face

uint8_t UpperAscii(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c; }

}  // namespace

TButton::TButton(const TRect& bounds, std::string title, uint16_t command, uint8_t flags)
    : TView(bounds),
      title_(std::move(title)),
      command_(command),
      flags_(flags),
      amDefault_(flags & bfDefault) {
  // Pre- and post-processing let the button see keys while another view has the focus, which its
  // shortcut needs.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  if (!CommandEnabled(command_)) state |= sfDisabled;
}

const TPalette* TButton::GetPalette() const {
  static const TPalette palette{10, 11, 12, 13, 14, 14, 14, 15};
  return &palette;
}

void TButton::Draw() {
  // Each colour pair holds the title's colour in the low byte and its shortcut letter's in the
  // high byte: 0x0703 takes palette entries 3 and 7. The order of the tests matters, as a disabled
  // button must look disabled even when it is the default.
  uint16_t cButton;
  if (state & sfDisabled) {
    cButton = GetColor(0x0404);
  } else if ((state & sfActive) && (state & sfSelected)) {
    cButton = GetColor(0x0703);
  } else if ((state & sfActive) && amDefault_) {
    cButton = GetColor(0x0602);
  } else {
    cButton = GetColor(0x0501);
  }
  const uint8_t cShadow = MapColor(8);
  const int32_t s = size.x - 1;
  const int32_t titleRow = size.y / 2 - 1;
  const uint8_t bottom = down_ ? uint8_t(' ') : kShadowBottom;
  // The last row is left out because it holds only the bottom shadow, drawn after the loop.
  for (int32_t y = 0; y <= size.y - 2; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(cButton & 0xFF), size.x);
    b.PutAttribute(0, cShadow);
    int32_t faceStart = 1;
    if (down_) {
      // Pressed: the face moves right by one over its shadow.
      b.PutAttribute(1, cShadow);
      faceStart = 2;
    } else {
      b.PutAttribute(s, cShadow);
      b.PutChar(s, y == 0 ? kShadowRight : kShadowSide);
    }
    if (y == titleRow) {
      // Centres the title on the face: with size.x 10 and a two-letter title, s is 9 and left is
      // 3, so the text starts at column 4 with three blanks on either side. A title too wide still
      // starts at 1.
      const int32_t left = std::max((s - CStrLen(title_) - 1) / 2, 1);
      b.MoveCStr(faceStart + left, title_, cButton);
      if (showMarkers && !down_) {
        const int marker = (state & sfSelected) ? 0 : (amDefault_ ? 2 : 4);
        b.PutChar(1, kSpecialChars[marker]);
        b.PutChar(s - 1, kSpecialChars[marker + 1]);
      }
    }
    WriteLine(0, y, size.x, 1, b);
  }
  TDrawBuffer b;
  b.MoveChar(0, ' ', cShadow, 2);
  b.MoveChar(2, bottom, cShadow, s - 1);
  WriteLine(0, size.y - 1, size.x, 1, b);
}

// Follows the mouse until the button is released, showing the face pressed only while the pointer
// is on it. The face leaves out column 0, the last column and the bottom row. The result depends
// on where the release happened, so dragging off the face cancels the click.
bool TButton::TrackPress(TEvent& event) {
  TRect face = GetExtent();
  face.a.x++;
  face.b.x--;
  face.b.y--;
  do {
    const bool onFace = face.Contains(MakeLocal(event.mouse.where));
    if (onFace != down_) {
      down_ = onFace;
      DrawView();
    }
  } while (MouseEvent(event, evMouseMove));
  if (down_) {
    down_ = false;
    DrawView();
  }
  return face.Contains(MakeLocal(event.mouse.where));
}

void TButton::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      if (TrackPress(event)) Press();
      ClearEvent(event);
      break;
    case evKeyDown: {
      const uint8_t hot = HotKey(title_);
      // The Alt shortcut works in any phase, but the plain letter counts only in post-processing,
      // after the focused view had its chance to take it as typed text.
      const bool byHotKey =
          hot != 0 && (event.keyDown.keyCode == GetAltCode(hot) ||
                       (owner && owner->phase == TGroup::Phase::phPostProcess &&
                        UpperAscii(event.keyDown.CharCode()) == hot));
      const bool byFocus = (state & sfFocused) &&
                           (event.keyDown.CharCode() == ' ' || event.keyDown.keyCode == kbEnter);
      if (byHotKey || byFocus) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (amDefault_ && !(state & sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if (flags_ & bfDefault) {
            // Only a button created with bfDefault reacts: it gives up the role on a grab and
            // takes it back on a release.
            amDefault_ = event.message.command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          const bool disabled = !CommandEnabled(command_);
          if (disabled != bool(state & sfDisabled)) SetState(sfDisabled, disabled);
          break;
        }
        default: break;
      }
      break;
    default: break;
  }
}

void TButton::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & sfFocused) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
  if (flags_ & bfDefault) return;
  // A focused ordinary button takes Enter from the default button while it has the focus.
  if (owner) Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault_ = enable;
  DrawView();
}

void TButton::Press() {
  Message(owner, evBroadcast, cmRecordHistory, nullptr);
  if (flags_ & bfBroadcast) {
    Message(owner, evBroadcast, command_, this);
  } else {
    PutEvent(TEvent::Command(command_, this));
  }
}

}  // namespace tv
