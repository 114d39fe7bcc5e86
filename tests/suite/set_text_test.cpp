// Set text and set files: every record's bytes from its line, the refusals with their line,
// and the text of a file, gaps included, back; damaged files named with what is wrong.
#include "suite/set_text.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using brolaj::suite::ParseSetText;
using brolaj::suite::PrintSetFile;

// Builds the 78 bytes expected for one record: length byte, text, zeros up to offset 76, then the
// flag with its low byte first. "..\B" with flag 1 gives 4, the four characters, 71 zeros, 1 and
// 0. The text may take at most 75 bytes, as resize would cut a longer one.
std::string Record(const std::string& cp437, uint8_t flag) {
  std::string r(1, char(cp437.size()));
  r += cp437;
  r.resize(76, '\0');
  r += char(flag);
  r += '\0';
  return r;
}

TEST(SetTextTest, LinesBecomeRecordsInOrderGapsIncluded) {
  // One input mixes a byte order mark, both line ends, and a last line without an end. The wholly
  // empty line is skipped, while the line with only a tab and a flag is a gap and keeps its place
  // as an empty record. Ş becomes a plain S, and î its code page 437 byte 0x8C.
  const auto parsed = ParseSetText("\xEF\xBB\xBFGrup în lei\t0\r\n..\\FIRMA1\t1\n\n\t0\n..\\Firma_Ş\t0");
  ASSERT_TRUE(parsed.bytes) << parsed.error;
  EXPECT_EQ(*parsed.bytes, Record("Grup \x8Cn lei", 0) + Record("..\\FIRMA1", 1) + Record("", 0) +
                               Record("..\\Firma_S", 0));
}

TEST(SetTextTest, MalformedLinesAreRefusedWithTheirNumber) {
  std::string elevenFirms = "T\t0\n";
  for (int k = 1; k <= 11; ++k) elevenFirms += "F\t0\n";
  const struct {
    std::string text;
    int line;
    std::string error;
  } cases[] = {
      {"", 1, "no title line"},
      {"Grup\n", 1, "expected a text, one tab and a flag"},
      {"Grup\t0\nA\t0\t1\n", 2, "expected a text, one tab and a flag"},
      {"Grup\tda\n", 1, "the flag must be a whole number 0 to 65535 (1 = intruders), not \"da\""},
      {"Grup\t65536\n", 1, "the flag must be a whole number 0 to 65535 (1 = intruders), not \"65536\""},
      {"T\t0\n" + std::string(76, 'p') + "\t0\n", 2, "the text takes 76 characters, more than 75"},
      {"T\t0\n\xFF\t0\n", 2, "the text is not valid UTF-8"},
      {"T\t0\n\xE4\xB8\xAD\t0\n", 2, "the text holds a character that code page 437 lacks"},
      {elevenFirms, 12, "more than ten firms"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseSetText(c.text);
    EXPECT_FALSE(parsed.bytes) << c.text;
    EXPECT_EQ(parsed.line, c.line) << c.text;
    EXPECT_EQ(parsed.error, c.error) << c.text;
  }
  EXPECT_TRUE(ParseSetText("T\t0\n" + std::string(75, 'p') + "\t0\n").bytes) << "75 characters fit";
}

TEST(SetFilePrintTest, EveryRecordAsALineAndDamagedFilesNamed) {
  testing_support::TempDir dir;
  const auto file = dir / "GRUP.BRL";
  testing_support::WriteFile(file, Record("Grup \x8Cn lei", 1) + Record("", 0) + Record("..\\B", 1));
  std::string error;
  // If printing fails, value_or puts the error text into the comparison, so the test output shows
  // the reason.
  EXPECT_EQ(PrintSetFile(file, error).value_or(error), "Grup în lei\t1\n\t0\n..\\B\t1\n");

  std::string longLength = Record("A", 0);
  // Only the length byte changes; the size stays at two whole records, so the size check cannot
  // hide this one.
  longLength[0] = char(200);
  std::string twelve;
  // Twelve records are 936 bytes, a proper multiple of 78, so only the count is wrong.
  for (int k = 0; k < 12; ++k) twelve += Record("F", 0);
  const struct {
    std::string bytes, problem;
  } cases[] = {
      {"", "it is empty"},
      {Record("T", 0) + "xyz", "its size, 81 bytes, is no multiple of 78"},
      {twelve, "it has 12 records, more than 11"},
      {Record("T", 0) + longLength, "the record of firm 1 has a length byte above 75"},
  };
  for (const auto& c : cases) {
    testing_support::WriteFile(file, c.bytes);
    EXPECT_FALSE(PrintSetFile(file, error));
    EXPECT_EQ(error, file.string() + " is no set file: " + c.problem);
  }
  // A file that cannot be read gets its own message, without the "is no set file" of a damaged
  // one.
  EXPECT_FALSE(PrintSetFile(dir / "NONE.BRL", error));
  EXPECT_EQ(error, "cannot read " + (dir / "NONE.BRL").string());
}

}  // namespace
