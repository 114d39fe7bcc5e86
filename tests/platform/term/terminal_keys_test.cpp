// The key table: what ncursesw reports (key names, typed characters, sequences it left
// undecoded) and the PC key code with shift state that each becomes. Expected codes are the
// PC keyboard's: F1 0x3B00, Shift-F1 0x5400, Ctrl-F1 0x5E00, Alt-F1 0x6800, Alt-X 0x2D00.
#include <gtest/gtest.h>

#include <string>

#include "platform/term/terminal_keys.h"

namespace term {
namespace {

constexpr uint8_t kNone = 0;
// Shift bits combine with |: kS | kC is Ctrl+Shift, and the code in the same row then shows which
// of the two modifiers chose it.
constexpr uint8_t kS = kbShift;
constexpr uint8_t kC = kbCtrlShift;
constexpr uint8_t kA = kbAltShift;
// A row that gives a code alone leaves shift at KeyPress's default, as kNoKey does, so it checks
// shift against that default too.
constexpr KeyPress kNoKey{};

struct NamedCase {
  const char* name;
  bool alt;  // an ESC came right before the key
  KeyPress expected;
};

// The first operand is made a std::string because two const char* cannot be added.
std::string Describe(const char* name, bool alt) { return std::string(alt ? "ESC " : "") + name; }

// Failures are reported at the lines below, not at the row that caused them, so the key's name
// goes into the message. Code and shift are compared apart to show which is wrong, and EXPECT lets
// the remaining rows run.
void CheckNamed(const std::vector<NamedCase>& cases, FunctionKeyLayout layout) {
  for (const NamedCase& c : cases) {
    const KeyPress got = MapTerminalKey(c.name, c.alt, layout);
    EXPECT_EQ(got.code, c.expected.code) << Describe(c.name, c.alt);
    EXPECT_EQ(got.shift, c.expected.shift) << Describe(c.name, c.alt);
  }
}

// The Xterm layout numbers the function keys once per modifier, in blocks of twelve: plain from 1,
// Shift from 13, Ctrl from 25, Ctrl+Shift from 37, Alt from 49, Alt+Shift from 61. KEY_F(34) is 34
// - 24 = 10 in the Ctrl block, so Ctrl-F10, 0x6700.
TEST(TerminalKeys, FunctionKeysOfXtermLikeTerminals) {
  // Alt or Ctrl picks the code ahead of Shift, while shift keeps both bits: ESC and KEY_F(14) is
  // Shift-F2 with Alt, so Alt-F2's 0x6900 with kS | kA. The numbers 0 and 64 are out of range, and
  // digits must fill the brackets, so 1x is refused.
  CheckNamed({
                 {"KEY_F(1)", false, {kbF1}},
                 {"KEY_F(2)", false, {kbF2}},
                 {"KEY_F(10)", false, {kbF10}},
                 {"KEY_F(11)", false, {0x8500}},
                 {"KEY_F(12)", false, {0x8600}},
                 {"KEY_F(13)", false, {kbShiftF1, kS}},
                 {"KEY_F(14)", false, {0x5500, kS}},  // Shift-F2
                 {"KEY_F(22)", false, {0x5D00, kS}},  // Shift-F10
                 {"KEY_F(25)", false, {kbCtrlF1, kC}},
                 {"KEY_F(29)", false, {kbCtrlF5, kC}},
                 {"KEY_F(34)", false, {0x6700, kC}},  // Ctrl-F10
                 {"KEY_F(37)", false, {kbCtrlF1, kS | kC}},
                 {"KEY_F(49)", false, {kbAltF1, kA}},
                 {"KEY_F(51)", false, {kbAltF3, kA}},
                 {"KEY_F(58)", false, {kbAltF10, kA}},
                 {"KEY_F(61)", false, {kbAltF1, kS | kA}},
                 {"KEY_F(1)", true, {kbAltF1, kA}},  // Alt sent as ESC before the key
                 {"KEY_F(14)", true, {0x6900, kS | kA}},
                 {"KEY_F(0)", false, kNoKey},
                 {"KEY_F(64)", false, kNoKey},
                 {"KEY_F()", false, kNoKey},
                 {"KEY_F(1x)", false, kNoKey},
             },
             FunctionKeyLayout::Xterm);
}

// The same name is another key here: KEY_F(11) is plain F11 in the Xterm layout and Shift-F1 in
// this one. Shift counts from 11 and Ctrl from 23, so KEY_F(27) is 27 - 22 = 5, Ctrl-F5. KEY_F(50)
// would fall in Xterm's Alt block but gives no key here; Alt arrives as ESC before the key.
TEST(TerminalKeys, FunctionKeysOfTheLinuxConsoleAndRxvt) {
  CheckNamed({
                 {"KEY_F(1)", false, {kbF1}},
                 {"KEY_F(10)", false, {kbF10}},
                 {"KEY_F(11)", false, {kbShiftF1, kS}},
                 {"KEY_F(12)", false, {0x5500, kS}},
                 {"KEY_F(20)", false, {0x5D00, kS}},
                 {"KEY_F(23)", false, {kbCtrlF1, kC}},
                 {"KEY_F(27)", false, {kbCtrlF5, kC}},
                 {"KEY_F(35)", false, {0x6000, kS | kC}},  // Ctrl+Shift-F3 is Ctrl-F3
                 {"KEY_F(3)", true, {kbAltF3, kA}},
                 {"KEY_F(50)", false, kNoKey},
             },
             FunctionKeyLayout::Vt220);
}

// A digit at the end of a name is one more than a sum of Shift 1, Alt 2 and Ctrl 4. kRIT7 gives 7
// - 1 = 6, Alt and Ctrl, so it takes Alt-Right's code 0x9D00 with both bits; kUP and kDN without a
// digit mean Shift.
TEST(TerminalKeys, EditingAndCursorKeys) {
  // Shift with a cursor key keeps the plain code and shows in shift alone, but Ins and Del have
  // Shift codes of their own. Code that tells Shift-Left from Left must therefore look at shift.
  CheckNamed({
                 {"KEY_IC", false, {kbIns}},
                 {"KEY_DC", false, {kbDel}},
                 {"KEY_SIC", false, {kbShiftIns, kS}},
                 {"KEY_SDC", false, {kbShiftDel, kS}},
                 {"kIC5", false, {kbCtrlIns, kC}},
                 {"kDC5", false, {kbCtrlDel, kC}},
                 {"kIC3", false, {0xA200, kA}},
                 {"KEY_DC", true, {0xA300, kA}},
                 {"KEY_HOME", false, {kbHome}},
                 {"KEY_END", false, {kbEnd}},
                 {"KEY_PPAGE", false, {kbPgUp}},
                 {"KEY_NPAGE", false, {kbPgDn}},
                 {"KEY_UP", false, {kbUp}},
                 {"KEY_DOWN", false, {kbDown}},
                 {"KEY_LEFT", false, {kbLeft}},
                 {"KEY_RIGHT", false, {kbRight}},
                 {"KEY_SLEFT", false, {kbLeft, kS}},
                 {"KEY_SRIGHT", false, {kbRight, kS}},
                 {"KEY_SR", false, {kbUp, kS}},
                 {"KEY_SF", false, {kbDown, kS}},
                 {"KEY_SHOME", false, {kbHome, kS}},
                 {"KEY_SEND", false, {kbEnd, kS}},
                 {"KEY_SPREVIOUS", false, {kbPgUp, kS}},
                 {"KEY_SNEXT", false, {kbPgDn, kS}},
                 {"kUP", false, {kbUp, kS}},
                 {"kDN", false, {kbDown, kS}},
                 {"kLFT5", false, {kbCtrlLeft, kC}},
                 {"kRIT5", false, {kbCtrlRight, kC}},
                 {"kHOM5", false, {kbCtrlHome, kC}},
                 {"kEND5", false, {kbCtrlEnd, kC}},
                 {"kPRV5", false, {kbCtrlPgUp, kC}},
                 {"kNXT5", false, {kbCtrlPgDn, kC}},
                 {"kUP5", false, {0x8D00, kC}},
                 {"kDN5", false, {0x9100, kC}},
                 {"kLFT6", false, {kbCtrlLeft, kS | kC}},  // Ctrl wins over Shift
                 {"kRIT7", false, {0x9D00, kC | kA}},      // Alt wins over Ctrl
                 {"kUP3", false, {0x9800, kA}},
                 {"KEY_UP", true, {0x9800, kA}},
                 {"KEY_A1", false, {kbHome}},
                 {"KEY_A3", false, {kbPgUp}},
                 {"KEY_C1", false, {kbEnd}},
                 {"KEY_C3", false, {kbPgDn}},
                 {"KEY_FIND", false, {kbHome}},
                 {"KEY_SELECT", false, {kbEnd}},
             },
             FunctionKeyLayout::Xterm);
}

// A known stem is not enough: the modifier number must be in range, so kUP0 and kUP17 are refused
// just like the unknown stem in kFOO5. ESC before Backspace keeps the scan code 0x0E and clears
// the character byte, giving 0x0E00.
TEST(TerminalKeys, OtherNamedKeysAndUnknownNames) {
  CheckNamed({
                 {"KEY_BTAB", false, {kbShiftTab, kS}},
                 {"KEY_ENTER", false, {kbEnter}},
                 {"KEY_BACKSPACE", false, {kbBack}},
                 {"KEY_BACKSPACE", true, {0x0E00, kA}},
                 {"KEY_MOUSE", false, kNoKey},
                 {"KEY_B2", false, kNoKey},
                 {"KEY_PRINT", false, kNoKey},
                 {"kUP17", false, kNoKey},
                 {"kUP0", false, kNoKey},
                 {"kFOO5", false, kNoKey},
                 {"k", false, kNoKey},
                 {"", false, kNoKey},
             },
             FunctionKeyLayout::Xterm);
}

struct CharCase {
  // Wide enough for values that are no character at all, such as the surrogate 0xD800 and
  // 0x110000, which must give no key.
  char32_t ch;
  bool alt;
  KeyPress expected;
};

// The high byte is the scan code and the low byte the CP437 character: a is 0x1E and 0x61, A the
// same key with 0x41. The letter ă has no key of its own, so its scan code is 0; ș becomes s first
// and so gets that key's 0x1F.
TEST(TerminalKeys, TypedCharacters) {
  // Some keys send the same byte as Ctrl with a letter, and the key wins: 0x08 is Backspace rather
  // than Ctrl+H, and a tab is the Tab key rather than Ctrl+I. Carriage return and line feed stay
  // apart, as Enter and Ctrl+Enter.
  const CharCase cases[] = {
      {U'a', false, {0x1E61}},
      {U'A', false, {0x1E41}},
      {U'x', false, {0x2D78}},
      {U'1', false, {0x0231}},
      {U'=', false, {0x0D3D}},
      {U' ', false, {kbSpace}},
      {U'\r', false, {kbEnter}},
      {U'\n', false, {kbCtrlEnter, kC}},
      {U'\t', false, {kbTab}},
      {0x08, false, {kbBack}},  // ^H
      {0x7F, false, {kbBack}},  // ^?
      {0x1B, false, {kbEsc}},
      {0x01, false, {0x1E01, kC}},  // Ctrl+A
      {0x18, false, {0x2D18, kC}},  // Ctrl+X
      {0x1A, false, {0x2C1A, kC}},  // Ctrl+Z
      {0x00, false, {0x0300, kC}},  // Ctrl+Space
      {0x1D, false, {0x1B1D, kC}},  // Ctrl+]
      // Unicode to CP437: the suite's ă is 0x86; letters that CP437 lacks give their base letter.
      {U'ă', false, {0x0086}},
      {U'â', false, {0x0083}},
      {U'î', false, {0x008C}},
      {U'ä', false, {0x0084}},
      {U'ș', false, {0x1F73}},
      {U'ş', false, {0x1F73}},
      {U'ț', false, {0x1474}},
      {U'Ă', false, {0x1E41}},
      {U'Â', false, {0x1E41}},
      {U'Î', false, {0x1749}},
      {U'Ș', false, {0x1F53}},
      {U'Ț', false, {0x1454}},
      {U'►', false, {0x0010}},
      {U'€', false, kNoKey},
      {U'中', false, kNoKey},
      {0xD800, false, kNoKey},
      {0x110000, false, kNoKey},
  };
  for (const CharCase& c : cases) {
    const KeyPress got = MapTerminalChar(c.ch, c.alt);
    // std::hex stays set on the stream, so it applies to got.code as well.
    EXPECT_EQ(got, c.expected) << "U+" << std::hex << uint32_t(c.ch) << " got " << got.code;
  }
}

// Alt with a letter leaves the character byte at 0, so x and X give one code, 0x2D00. Digits count
// upwards: Alt-3 is 0x7A00 and Alt-9, six further, 0x8000. ESC twice keeps kbEsc and adds the Alt
// bit, while a character without an Alt code is dropped rather than passed on as if typed plain.
TEST(TerminalKeys, AltWithACharacter) {
  const CharCase cases[] = {
      {U'x', true, {0x2D00, kA}},
      {U'X', true, {0x2D00, kA}},
      {U'f', true, {0x2100, kA}},
      {U'1', true, {kbAlt1, kA}},
      {U'3', true, {0x7A00, kA}},
      {U'9', true, {0x8000, kA}},
      {U'0', true, {kbAlt0, kA}},
      {U' ', true, {kbAltSpace, kA}},
      {U'=', true, {kbAltEqual, kA}},
      {U'-', true, {kbAltMinus, kA}},
      {U'\r', true, {0x1C00, kA}},
      {0x7F, true, {0x0E00, kA}},
      {U'\t', true, {0xA500, kA}},
      {0x1B, true, {kbEsc, kA}},
      {U';', true, kNoKey},
      {U'ă', true, kNoKey},
      {0x01, true, kNoKey},
  };
  for (const CharCase& c : cases) {
    EXPECT_EQ(MapTerminalChar(c.ch, c.alt), c.expected) << "ESC U+" << std::hex << uint32_t(c.ch);
  }
}

struct CsiCase {
  // The text between the introducer and the final byte, unparsed: besides numbers it may be a bare
  // [ or start with ?.
  const char* params;
  char final;
  // True for the introducer ESC O, false for ESC [.
  bool ss3;
  bool alt;
  KeyPress expected;
};

// Before ~ the first number names the key and the second the modifier, one more than its bit sum:
// 21;2 is F10 with 2 - 1 = 1, Shift, so 0x5D00. Before a letter, the letter names the key and the
// first number is a filler 1; a 2 there is refused. After ESC O a lone number is the modifier.
TEST(TerminalKeys, XtermSequencesThatTerminfoDoesNotList) {
  // rxvt puts the modifier in the final byte: ^ is Ctrl and $ is Shift, so 23$ is Shift-F11,
  // 0x8700. Well-formed sequences may still give no key: 200~ opens a bracketed paste, 1;0 and
  // 1;99 have modifiers out of range, and Shift-Tab has no code with Alt.
  const CsiCase cases[] = {
      {"1;5", 'P', false, false, {kbCtrlF1, kC}},
      {"1;2", 'Q', false, false, {0x5500, kS}},
      {"1;3", 'R', false, false, {kbAltF3, kA}},
      {"15;5", '~', false, false, {kbCtrlF5, kC}},
      {"17", '~', false, false, {kbF6}},
      {"21;2", '~', false, false, {0x5D00, kS}},
      {"23", '~', false, false, {0x8500}},
      {"2;5", '~', false, false, {kbCtrlIns, kC}},
      {"2;2", '~', false, false, {kbShiftIns, kS}},
      {"3", '~', false, false, {kbDel}},
      {"3;2", '~', false, false, {kbShiftDel, kS}},
      {"5;5", '~', false, false, {kbCtrlPgUp, kC}},
      {"6", '~', false, false, {kbPgDn}},
      {"1", '~', false, false, {kbHome}},
      {"7", '~', false, false, {kbHome}},
      {"8", '~', false, false, {kbEnd}},
      {"", 'A', false, false, {kbUp}},
      {"1;5", 'D', false, false, {kbCtrlLeft, kC}},
      {"1;5", 'B', false, false, {0x9100, kC}},
      {"1;2", 'H', false, false, {kbHome, kS}},
      {"1;9", 'C', false, false, {0x9D00, kA}},  // Meta, taken as Alt
      {"", 'A', false, true, {0x9800, kA}},
      {"", 'Z', false, false, {kbShiftTab, kS}},
      {"", 'P', true, false, {kbF1}},  // ESC O P
      {"5", 'P', true, false, {kbCtrlF1, kC}},
      {"", 'H', true, false, {kbHome}},
      {"[", 'A', false, false, {kbF1}},  // the Linux console's ESC [ [ A
      {"[", 'E', false, false, {kbF5}},
      {"2", '^', false, false, {kbCtrlIns, kC}},  // rxvt
      {"23", '$', false, false, {0x8700, kS}},
      {"99", '~', false, false, kNoKey},
      {"200", '~', false, false, kNoKey},
      {"1;5;7", '~', false, false, kNoKey},
      {"1;99", 'A', false, false, kNoKey},
      {"1;0", 'A', false, false, kNoKey},
      {"2", 'A', false, false, kNoKey},
      {"", 'x', false, false, kNoKey},
      {"?1", 'c', false, false, kNoKey},
      {"[", 'F', false, false, kNoKey},
      {"", 'Z', false, true, kNoKey},
  };
  for (const CsiCase& c : cases) {
    EXPECT_EQ(MapCsiKey(c.params, c.final, c.ss3, c.alt), c.expected)
        << (c.alt ? "ESC " : "") << (c.ss3 ? "ESC O " : "ESC [ ") << c.params << " " << c.final;
  }
}

// The first three rows share their first string, so there the second decides. In 1;2P the 2 is the
// Shift modifier and P is F1, which fits a layout that counts Shift-F1 as a key after F12; 25~
// carries no modifier.
TEST(TerminalKeys, LayoutFromTerminfo) {
  EXPECT_EQ(FunctionKeyLayoutFor("\x1b[23~", "\x1b[1;2P"), FunctionKeyLayout::Xterm);  // xterm, tmux
  EXPECT_EQ(FunctionKeyLayoutFor("\x1b[23~", "\x1b[25~"), FunctionKeyLayout::Vt220);   // linux, rxvt
  EXPECT_EQ(FunctionKeyLayoutFor("\x1b[23~", ""), FunctionKeyLayout::Xterm);           // screen
  EXPECT_EQ(FunctionKeyLayoutFor("", ""), FunctionKeyLayout::Xterm);
}

}  // namespace
}  // namespace term
