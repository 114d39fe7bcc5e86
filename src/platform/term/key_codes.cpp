/*
 * Translates between characters and 16-bit PC key codes, with the scan code in the high byte and
 * the character in the low one, using two tables of scan codes.
 */
#include "platform/term/key_codes.h"

#include <string_view>

namespace term::keys {
namespace {

// Scan codes of the letter keys, A to Z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Scan codes of the other printable ASCII keys, unshifted and shifted forms together.
struct Punct {
  std::string_view chars;
  uint8_t scan;
};
constexpr Punct kPunct[] = {
    {"1!", 0x02}, {"2@", 0x03}, {"3#", 0x04}, {"4$", 0x05}, {"5%", 0x06}, {"6^", 0x07},
    {"7&", 0x08}, {"8*", 0x09}, {"9(", 0x0A}, {"0)", 0x0B}, {"-_", 0x0C}, {"=+", 0x0D},
    {"[{", 0x1A}, {"]}", 0x1B}, {";:", 0x27}, {"'\"", 0x28}, {"`~", 0x29}, {"\\|", 0x2B},
    {",<", 0x33}, {".>", 0x34}, {"/?", 0x35}, {" ", 0x39}};

// ASCII only, so that the capital minus 'A' stays within the 26 entries of kLetterScan.
bool IsAsciiLetter(uint8_t ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
uint8_t UpperAscii(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? uint8_t(ch - 32) : ch; }

}  // namespace

// Both 'a' and 'A' give 0x1E00, with no character in the low byte. The digits 1 to 9 go up from
// kbAlt1 in steps of 0x0100, and 0 has a code of its own.
uint16_t GetAltCode(uint8_t ch) {
  if (IsAsciiLetter(ch)) return uint16_t(kLetterScan[UpperAscii(ch) - 'A'] << 8);
  if (ch >= '1' && ch <= '9') return uint16_t(kbAlt1 + ((ch - '1') << 8));
  if (ch == '0') return kbAlt0;
  return kbNoKey;
}

// Reverses GetAltCode, except that letters come back as capitals; a code with a character in its
// low byte gives 0.
uint8_t GetAltChar(uint16_t keyCode) {
  if ((keyCode & 0xFF) != 0) return 0;
  const uint8_t scan = uint8_t(keyCode >> 8);
  for (int i = 0; i < 26; ++i) {
    if (kLetterScan[i] == scan) return uint8_t('A' + i);
  }
  if (keyCode >= kbAlt1 && keyCode < kbAlt1 + 0x0900) return uint8_t('1' + ((keyCode - kbAlt1) >> 8));
  if (keyCode == kbAlt0) return '0';
  return 0;
}

// 'a' gives 0x1E61 and '!' gives 0x0221; a character in neither table is returned with scan code
// 0.
uint16_t KeyForChar(uint8_t ch) {
  if (IsAsciiLetter(ch)) return uint16_t((kLetterScan[UpperAscii(ch) - 'A'] << 8) | ch);
  for (const Punct& p : kPunct) {
    if (p.chars.find(char(ch)) != std::string_view::npos) return uint16_t((p.scan << 8) | ch);
  }
  return ch;
}

}  // namespace term::keys
