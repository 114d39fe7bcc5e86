// The toolkit's event: what happened (nothing, a mouse action, a key press, a command or a
// broadcast) and its details. Mouse positions are global (screen) coordinates; a view turns
// them into its own with MakeLocal. A handler that has dealt with an event clears it.
#pragma once

#include <cstdint>

#include "platform/tv/geometry.h"

namespace tv {

constexpr uint16_t evNothing = 0x0000;
constexpr uint16_t evMouseDown = 0x0001;
constexpr uint16_t evMouseUp = 0x0002;
constexpr uint16_t evMouseMove = 0x0004;
constexpr uint16_t evMouseAuto = 0x0008;
constexpr uint16_t evKeyDown = 0x0010;
constexpr uint16_t evCommand = 0x0100;
constexpr uint16_t evBroadcast = 0x0200;

constexpr uint16_t evMouse = 0x000F;
constexpr uint16_t evKeyboard = 0x0010;
constexpr uint16_t evMessage = 0xFF00;

// Positional events go to the view under the mouse; focused ones along the selected chain.
constexpr uint16_t positionalEvents = evMouse;
constexpr uint16_t focusedEvents = evKeyboard | evCommand;

// Mouse buttons, after MouseReverse has been applied.
constexpr uint8_t mbLeftButton = 0x01;
constexpr uint8_t mbRightButton = 0x02;

struct MouseEventType {
  TPoint where;
  uint8_t buttons = 0;
  bool doubleClick = false;
};

struct KeyDownEvent {
  uint16_t keyCode = 0;         // scan << 8 | character
  uint8_t controlKeyState = 0;  // kbShift, kbCtrlShift, kbAltShift
  uint8_t CharCode() const { return uint8_t(keyCode & 0xFF); }
  uint8_t ScanCode() const { return uint8_t(keyCode >> 8); }
};

class TView;

struct MessageEvent {
  uint16_t command = 0;
  void* infoPtr = nullptr;  // a view or record the sender names, or null
  int32_t infoInt = 0;      // a number the sender passes (window number of cmSelectWindowNum)
};

struct TEvent {
  uint16_t what = evNothing;
  MouseEventType mouse;
  KeyDownEvent keyDown;
  MessageEvent message;

  static TEvent Key(uint16_t keyCode, uint8_t controlKeyState = 0) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown = {keyCode, controlKeyState};
    return e;
  }
  static TEvent Command(uint16_t command, void* infoPtr = nullptr) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = infoPtr;
    return e;
  }
  static TEvent Broadcast(uint16_t command, void* infoPtr = nullptr, int32_t infoInt = 0) {
    TEvent e;
    e.what = evBroadcast;
    e.message = {command, infoPtr, infoInt};
    return e;
  }
};

}  // namespace tv
