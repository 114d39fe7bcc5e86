// What a terminal reports for a key, turned into the PC's 16-bit key code and shift state.
// ncursesw names the keys it decodes ("KEY_F(51)", "KEY_SIC", "kIC5"); sequences it does not
// know arrive as xterm-style CSI parameters. Everything here is pure, so the whole key table
// is tested without a terminal. A key without a PC code gives kbNoKey and is ignored.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/term/key_codes.h"

namespace term {

struct KeyPress {
  uint16_t code = kbNoKey;
  uint8_t shift = 0;  // kbShift, kbCtrlShift, kbAltShift bits
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// How a terminal numbers its function keys beyond F12 in terminfo.
enum class FunctionKeyLayout : uint8_t {
  Xterm,  // F13-F24 Shift, F25-F36 Ctrl, F37-F48 Ctrl+Shift, F49-F60 Alt, F61-F63 Alt+Shift
  Vt220,  // the Linux console and rxvt: F11-F20 Shift-F1..F10, F23-F32 Ctrl, F33-F42 Ctrl+Shift
};

// The layout that the terminfo strings of F11 and F13 show: an xterm-style modifier
// (";2") in F13 means Xterm; F11 and F13 as "ESC [ 23 ~" and "ESC [ 25 ~" mean Vt220.
FunctionKeyLayout FunctionKeyLayoutFor(std::string_view kf11, std::string_view kf13);

// A typed character (Unicode), `alt` when it came right after an ESC.
KeyPress MapTerminalChar(char32_t ch, bool alt);

// A key that ncursesw decoded, by its keyname; `alt` when an ESC came right before it.
KeyPress MapTerminalKey(std::string_view name, bool alt, FunctionKeyLayout layout);

// An xterm-style sequence that ncursesw did not know: `ESC [ params final` (`ss3` for
// `ESC O params final`), for example "1;5" 'P' (Ctrl-F1) or "3;2" '~' (Shift+Del).
KeyPress MapCsiKey(std::string_view params, char final, bool ss3, bool alt);

}  // namespace term
