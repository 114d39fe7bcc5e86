/*
 * Checks the table between CP437 codes and Unicode in both directions, then the string conversions
 * and the UTF-8 decoder built around it. The 256 codes survive the trip to Unicode and back, but
 * the other way can fail or settle for a base letter, so Unicode text may not return as it was.
 */
#include "platform/text/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp437, EveryCodeHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> glyphs;
  // An int, since a uint8_t would wrap after 255 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = text::Cp437ToUnicode(uint8_t(code));
    EXPECT_TRUE(glyphs.insert(glyph).second) << "glyph of " << code << " repeats";
    auto back = text::UnicodeToCp437(glyph);
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
}

TEST(Cp437, GlyphsOfTheSuite) {
  struct Case {
    uint8_t code;
    char32_t glyph;
  };
  for (auto [code, glyph] : std::initializer_list<Case>{
           {0x86, U'ă'}, {0x83, U'â'}, {0x8C, U'î'}, {0x10, U'►'}, {0x11, U'◄'}, {0x1E, U'▲'},
           {0x1F, U'▼'}, {0x7F, U'⌂'}, {0xB0, U'░'}, {0xC4, U'─'}, {0xCD, U'═'}, {0xDF, U'▀'},
           {0xE1, U'ß'}, {0xFF, U'\u00A0'}, {0x41, U'A'}}) {
    EXPECT_EQ(text::Cp437ToUnicode(code), glyph) << int(code);
  }
}

TEST(Cp437, RomanianLettersWithoutACodeBecomeTheirBaseLetter) {
  EXPECT_EQ(text::UnicodeToCp437(U'ș'), 's');
  EXPECT_EQ(text::UnicodeToCp437(U'ţ'), 't');
  EXPECT_EQ(text::UnicodeToCp437(U'Ă'), 'A');
  EXPECT_EQ(text::UnicodeToCp437(U'Â'), 'A');
  EXPECT_EQ(text::UnicodeToCp437(U'Î'), 'I');
  EXPECT_EQ(text::UnicodeToCp437(U'Ț'), 'T');
  EXPECT_FALSE(text::UnicodeToCp437(U'€').has_value());
  EXPECT_FALSE(text::UnicodeToCp437(U'😀').has_value());
}

TEST(Cp437, Utf8Conversions) {
  EXPECT_EQ(text::Cp437ToUtf8("Cas\x86 \x83 \x8C"), "Casă â î");
  EXPECT_EQ(text::Utf8ToCp437("Furnizori ș.a. în lei"), "Furnizori s.a. \x8Cn lei");
  EXPECT_FALSE(text::Utf8ToCp437("pre\xE2\x82\xAC").has_value());  // euro sign
  // In turn: a lone lead byte, an overlong zero, a surrogate, a value above U+10FFFF, a stray
  // continuation byte, and text cut off inside a character.
  for (const char* bad : {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "ab\xE2\x82"})
    EXPECT_FALSE(text::Utf8ToCp437(bad).has_value()) << bad;
}

// A bad byte moves pos on by one, so a loop over damaged text still advances; here pos goes 0, 1,
// 2, 5.
TEST(Cp437, DecodeUtf8AdvancesPastBadBytes) {
  std::string_view s = "\xFFz\xE2\x96\xBA";
  size_t pos = 0;
  EXPECT_FALSE(text::DecodeUtf8(s, pos).has_value());
  EXPECT_EQ(pos, 1u);
  EXPECT_EQ(text::DecodeUtf8(s, pos), U'z');
  EXPECT_EQ(text::DecodeUtf8(s, pos), U'►');
  EXPECT_EQ(pos, s.size());
}

}  // namespace
