// The 16-bit key codes of the PC keyboard (scan code in the high byte, character in the low
// byte) and the shift-state bits that come with them. Back ends translate what the terminal
// reports into these codes; the toolkit and the module compare against them.
#pragma once

#include <cstdint>

namespace term::keys {

// Shift state bits, as the PC's keyboard flags give them.
constexpr uint8_t kbRightShift = 0x01;
constexpr uint8_t kbLeftShift = 0x02;
constexpr uint8_t kbShift = kbRightShift | kbLeftShift;
constexpr uint8_t kbCtrlShift = 0x04;
constexpr uint8_t kbAltShift = 0x08;

constexpr uint16_t kbNoKey = 0x0000;
constexpr uint16_t kbEsc = 0x011B;
constexpr uint16_t kbAltSpace = 0x0200;
constexpr uint16_t kbAltX = 0x2D00;
constexpr uint16_t kbCtrlIns = 0x0400;
constexpr uint16_t kbShiftIns = 0x0500;
constexpr uint16_t kbCtrlDel = 0x0600;
constexpr uint16_t kbShiftDel = 0x0700;
constexpr uint16_t kbBack = 0x0E08;
constexpr uint16_t kbTab = 0x0F09;
constexpr uint16_t kbShiftTab = 0x0F00;
constexpr uint16_t kbEnter = 0x1C0D;
constexpr uint16_t kbCtrlEnter = 0x1C0A;
constexpr uint16_t kbSpace = 0x3920;
constexpr uint16_t kbHome = 0x4700;
constexpr uint16_t kbUp = 0x4800;
constexpr uint16_t kbPgUp = 0x4900;
constexpr uint16_t kbLeft = 0x4B00;
constexpr uint16_t kbRight = 0x4D00;
constexpr uint16_t kbEnd = 0x4F00;
constexpr uint16_t kbDown = 0x5000;
constexpr uint16_t kbPgDn = 0x5100;
constexpr uint16_t kbIns = 0x5200;
constexpr uint16_t kbDel = 0x5300;
constexpr uint16_t kbCtrlPrtSc = 0x7200;
constexpr uint16_t kbCtrlLeft = 0x7300;
constexpr uint16_t kbCtrlRight = 0x7400;
constexpr uint16_t kbCtrlEnd = 0x7500;
constexpr uint16_t kbCtrlPgDn = 0x7600;
constexpr uint16_t kbCtrlHome = 0x7700;
constexpr uint16_t kbCtrlPgUp = 0x8400;
constexpr uint16_t kbAltMinus = 0x8200;
constexpr uint16_t kbAltEqual = 0x8300;

constexpr uint16_t kbF1 = 0x3B00;
constexpr uint16_t kbF2 = 0x3C00;
constexpr uint16_t kbF3 = 0x3D00;
constexpr uint16_t kbF4 = 0x3E00;
constexpr uint16_t kbF5 = 0x3F00;
constexpr uint16_t kbF6 = 0x4000;
constexpr uint16_t kbF7 = 0x4100;
constexpr uint16_t kbF8 = 0x4200;
constexpr uint16_t kbF9 = 0x4300;
constexpr uint16_t kbF10 = 0x4400;
constexpr uint16_t kbShiftF1 = 0x5400;  // Shift-F1 .. Shift-F10: 0x5400 .. 0x5D00
constexpr uint16_t kbCtrlF1 = 0x5E00;   // Ctrl-F1 .. Ctrl-F10: 0x5E00 .. 0x6700
constexpr uint16_t kbCtrlF5 = 0x6200;
constexpr uint16_t kbCtrlF7 = 0x6400;
constexpr uint16_t kbCtrlF8 = 0x6500;
constexpr uint16_t kbAltF1 = 0x6800;  // Alt-F1 .. Alt-F10: 0x6800 .. 0x7100
constexpr uint16_t kbAltF3 = 0x6A00;
constexpr uint16_t kbAltF4 = 0x6B00;
constexpr uint16_t kbAltF9 = 0x7000;
constexpr uint16_t kbAltF10 = 0x7100;
constexpr uint16_t kbAlt1 = 0x7800;  // Alt-1 .. Alt-9: 0x7800 .. 0x8000; Alt-0 0x8100
constexpr uint16_t kbAlt0 = 0x8100;

// The key code of Alt with a letter or digit (either case); kbNoKey for other characters.
uint16_t GetAltCode(uint8_t ch);
// The upper-case letter or digit of an Alt key code; 0 when the code is no Alt letter/digit.
uint8_t GetAltChar(uint16_t keyCode);
// The key code of a plain typed CP437 character: its US-layout scan code (0 for characters
// beyond ASCII) in the high byte and the character in the low byte.
uint16_t KeyForChar(uint8_t ch);

}  // namespace term::keys

namespace term {
using namespace keys;
}  // namespace term
