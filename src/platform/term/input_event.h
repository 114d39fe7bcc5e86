// What a back end reports from the terminal: a key press by its 16-bit PC code, the mouse's
// position and buttons after a change, or a new screen size. The toolkit turns these into
// its own events (double clicks, auto-repeat and swapped buttons are its business).
#pragma once

#include <cstdint>

namespace term {

// Mouse button bits in InputEvent::buttons, before any swapping.
constexpr uint8_t kMouseLeft = 0x01;
constexpr uint8_t kMouseRight = 0x02;

struct InputEvent {
  enum class Kind : uint8_t { Key, Mouse, Resize };
  Kind kind = Kind::Key;
  uint16_t keyCode = 0;    // Key: scan << 8 | character
  uint8_t shiftState = 0;  // Key: kbShift, kbCtrlShift, kbAltShift bits
  int32_t x = 0;           // Mouse: column; Resize: new width
  int32_t y = 0;           // Mouse: row; Resize: new height
  uint8_t buttons = 0;     // Mouse: the buttons held after the change

  static InputEvent Key(uint16_t code, uint8_t shift = 0) {
    InputEvent e;
    e.keyCode = code;
    e.shiftState = shift;
    return e;
  }
  static InputEvent Mouse(int32_t x, int32_t y, uint8_t buttons) {
    InputEvent e;
    e.kind = Kind::Mouse;
    e.x = x;
    e.y = y;
    e.buttons = buttons;
    return e;
  }
  static InputEvent Resize(int32_t width, int32_t height) {
    InputEvent e;
    e.kind = Kind::Resize;
    e.x = width;
    e.y = height;
    return e;
  }
};

}  // namespace term
