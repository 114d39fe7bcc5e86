/*
 * Checks length-prefixed strings in a padded fixed field and in a stream, where the text follows
 * its length byte without padding.
 */
#include "platform/text/short_str.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ShortStr, FixedRecordFormTakesMaxLengthPlusOneBytes) {
  uint8_t field[6];
  // The filler shows whether the unused end of the field is really zeroed.
  std::memset(field, 0xEE, sizeof field);
  text::EncodeFixedStr(field, "abc", 5);
  // The literal is split because the hex escape would otherwise take in abc as further digits.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 6), std::string("\x03" "abc\0\0", 6));
  EXPECT_EQ(text::DecodeFixedStr(field, 5), "abc");
  EXPECT_THROW(text::EncodeFixedStr(field, "abcdef", 5), std::logic_error);
}

TEST(ShortStr, DecodingRefusesALengthBeyondTheField) {
  const uint8_t field[4] = {4, 'a', 'b', 'c'};
  EXPECT_FALSE(text::DecodeFixedStr(field, 3).has_value());
}

TEST(ShortStr, StreamFormIsLengthAndText) {
  std::string out;
  text::AppendStreamStr(out, "");
  text::AppendStreamStr(out, "Cas\x86");
  EXPECT_EQ(out, std::string("\0\x04" "Cas\x86", 6));
  EXPECT_EQ(text::CutTo("123456789012345678901234", 20), "12345678901234567890");
}

}  // namespace
