// Code page 437, the encoding of every text the module keeps in memory, in files and on the
// printer, and its conversion to and from Unicode at the edges (terminal and file names).
// The suite's fonts draw 0x86 as "ă", so this table does too; the other codes are the
// standard IBM PC glyphs, including the graphic glyphs of the control codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The Unicode glyph of a CP437 code. 0x00 maps to U+0000, which the screen draws as a blank.
char32_t Cp437ToUnicode(uint8_t code);

// The CP437 code of a Unicode character: its own glyph, a common look-alike (Greek beta for
// 0xE1, micro sign), or for Romanian letters that CP437 lacks the base letter (ș→s, Ț→T).
// None when the character has no code.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

// Decodes one UTF-8 sequence starting at `pos`; advances `pos` past it. None (and `pos` past
// one byte) for an invalid, overlong or truncated sequence.
std::optional<char32_t> DecodeUtf8(std::string_view utf8, size_t& pos);
void AppendUtf8(std::string& out, char32_t ch);

std::string Cp437ToUtf8(std::string_view cp437);

// A CP437 text as a text file of UTF-8 for other programs to read: every code as the screen
// draws it, but CR, LF, FF and TAB stay the controls they are and NUL becomes a space.
std::string Cp437TextToUtf8(std::string_view cp437);
void AppendTextUtf8(std::string& out, uint8_t code);
// Exact conversion: none when the text is not valid UTF-8 or holds a character without a code.
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

}  // namespace text
