// Keys built from the suite's record descriptions: words high byte first, so that codes sort
// by value; text fields padded with spaces to their full length; and the lines the suite
// prints for descriptions it cannot read.
#include "data/record_layout.h"

#include <gtest/gtest.h>

namespace {

using brolaj::RecordLayout;

RecordLayout Parse(const char* structure, const char* key) {
  std::string error;
  auto layout = RecordLayout::Parse(structure, key, error);
  EXPECT_TRUE(layout) << structure << " " << key << ": " << error;
  return layout.value_or(RecordLayout());
}

std::string Warehouse(uint16_t code) {
  std::string record(251, '\0');
  record[0] = char(code & 0xFF);
  record[1] = char(code >> 8);
  return record;
}

TEST(RecordLayout, WordKeysSortByValue) {
  const RecordLayout layout = Parse("w/x249", "1");
  EXPECT_EQ(layout.KeyLength(), 2);
  EXPECT_EQ(layout.RecordBytes(), 251);
  EXPECT_EQ(layout.BuildKey(Warehouse(258)), std::string("\x01\x02", 2));
  EXPECT_LT(layout.BuildKey(Warehouse(1)), layout.BuildKey(Warehouse(258)));
  EXPECT_LT(layout.BuildKey(Warehouse(258)), layout.BuildKey(Warehouse(513)));
  EXPECT_LT(layout.BuildKey(Warehouse(255)), layout.BuildKey(Warehouse(256)));
}

TEST(RecordLayout, TextFieldsArePaddedWithSpacesAndFieldsTakeKeyOrder) {
  // s30 (31 bytes) then a word: "AB", 0x1234.
  std::string record(33, '\0');
  record[0] = 2;
  record[1] = 'A';
  record[2] = 'B';
  record[3] = 'Z';  // past the text's length: not part of the key
  record[31] = 0x34;
  record[32] = 0x12;
  EXPECT_EQ(Parse("s30/w", "1/2").BuildKey(record), "AB" + std::string(28, ' ') + "\x12\x34");
  EXPECT_EQ(Parse("s30/w", "2/1").BuildKey(record), "\x12\x34" "AB" + std::string(28, ' '));
  // A length byte above the field's size takes only the field's characters; a b field its
  // byte; an x field nothing.
  record[0] = char(200);
  EXPECT_EQ(Parse("s2/x29/b", "1/2/3").BuildKey(record), std::string("AB\x12", 3));
  EXPECT_EQ(Parse("s30/w", "1").BuildKey(std::string()), std::string(30, ' ')) << "a short record reads as zeros";
}

TEST(RecordLayout, DescriptionsThatCannotBeReadGiveTheSuitesLine) {
  struct Case {
    const char* structure;
    const char* key;
    const char* line;
  } cases[] = {
      {"w/q", "1", "necunoscut "},
      {"w/s3a", "1", "code 2"},
      {"w/s", "1", "code 1"},
      {"w/x256", "1", "code 3"},
      {"w/x249", "1/z", "code 1"},
      {"w/x249", "3", "code 1"},
      {"w/x249", "0", "code 1"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RecordLayout::Parse(c.structure, c.key, error)) << c.structure << " " << c.key;
    EXPECT_EQ(error, c.line) << c.structure << " " << c.key;
  }
}

}  // namespace
