// Reading a list file for the screen: line ends, printer codes taken out in their order,
// NUL bytes, lines far over 255 characters kept whole up to 64 KiB and cut with a mark
// beyond, a file without line ends, the beginning of a file larger than the viewer holds,
// and a read error part-way.
#include "print/list_file_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/temp_dir.h"

namespace {

using brolaj::ListFileLines;

class ListFileLinesTest : public ::testing::Test {
 protected:
  // The lines shown for a file holding `bytes`.
  std::vector<std::string> Shown(const std::string& bytes, const brolaj::PrinterCodeTable& codes,
                                 brolaj::ShownLimits limits = {}) {
    testing_support::WriteFile(dir / "list.txt", bytes);
    EXPECT_EQ(lines.Load((dir / "list.txt").string(), codes, limits), dos::kOk);
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.Count(); ++i) out.emplace_back(lines.Line(i));
    return out;
  }
  std::vector<std::string> Shown(const std::string& bytes) { return Shown(bytes, brolaj::BuiltInPrinterCodes()); }

  testing_support::TempDir dir;
  ListFileLines lines;
};

using Lines = std::vector<std::string>;

TEST_F(ListFileLinesTest, LineEndsNulBytesAndPrinterCodes) {
  const struct {
    std::string bytes;
    Lines shown;
  } cases[] = {
      {"", {}},
      {"a\r\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},  // the last line without its end
      {"\r\n\n", {"", ""}},
      {"x\ry\r\n", {"x\ry"}},  // a CR alone stays in the line
      {std::string("a\0b\0", 4) + "\r\n", {"a b "}},
      // Reset, condensed, 8 lines per inch and a form feed in the middle of lines.
      {"\x1B@Ti\x0Ftlu\x12\r\n\x1B" "0Pag\x0C" "ina\r\n\x0C", {"Titlu", "Pagina", ""}},
      // Removing a code brings another of the same together: it goes too.
      {"\x1B\x1B@@x\r\n", {"x"}},
      // The reset code is taken out before condensed: removing SI afterwards leaves ESC @.
      {"\x1B\x0F@x\r\n", {"\x1B@x"}},
      // An escape that begins no code stays.
      {"\x1BZ\r\n", {"\x1BZ"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shown(c.bytes), c.shown) << testing::PrintToString(c.bytes);
    EXPECT_FALSE(lines.Cut());
  }
}

TEST_F(ListFileLinesTest, LongestLineIsMeasuredWithoutTheCodes) {
  Shown("ab\r\n\x1B@\x1B@\x1B@xyz\r\n" + std::string(300, '-') + "\r\n");
  EXPECT_EQ(lines.Longest(), 300);
  EXPECT_EQ(lines.Line(1), "xyz");
}

TEST_F(ListFileLinesTest, CodesOfTheSetUpFileAreUsedAndEmptyOnesSkipped) {
  brolaj::PrinterCodeTable codes{};  // every entry empty
  codes[7] = "<DW>";
  EXPECT_EQ(Shown("\x1B@a<DW>b\r\n", codes), Lines{"\x1B@ab"});
}

TEST_F(ListFileLinesTest, LinesUpTo64KiBStayWholeLongerOnesAreCutWithAMark) {
  const std::string whole(brolaj::kShownLineMax, 'w');
  const std::string longer = std::string(brolaj::kShownLineMax - 1, 'l') + "TAIL";
  const Lines shown = Shown(whole + "\r\n" + longer + "\r\nnext\r\n");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], whole);
  EXPECT_EQ(shown[1], std::string(brolaj::kShownLineMax - 1, 'l') + brolaj::kLineCutMark);
  EXPECT_EQ(shown[2], "next");  // the cut rest is not a line of its own
  EXPECT_TRUE(lines.Cut());
  EXPECT_EQ(lines.Longest(), int32_t(brolaj::kShownLineMax));
}

TEST_F(ListFileLinesTest, AFileWithoutLineEndsIsOneCutLine) {
  const Lines shown = Shown(std::string(3'000'000, 'x'));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].size(), brolaj::kShownLineMax);
  EXPECT_EQ(shown[0].back(), brolaj::kLineCutMark);
}

TEST_F(ListFileLinesTest, OnlyTheBeginningOfAFileLargerThanTheLimitsIsHeld) {
  EXPECT_EQ(Shown("1\r\n2\r\n3\r\n4\r\n", brolaj::BuiltInPrinterCodes(), {.textMax = 100, .lineCount = 2}),
            (Lines{"1", "2"}));
  EXPECT_TRUE(lines.TooLarge());
  EXPECT_EQ(Shown("1234\r\n5678\r\n9\r\n", brolaj::BuiltInPrinterCodes(), {.textMax = 8, .lineCount = 100}),
            (Lines{"1234", "5678"}));
  EXPECT_TRUE(lines.TooLarge());
  // Exactly at the limits is all of it.
  EXPECT_EQ(Shown("1\r\n2\r\n", brolaj::BuiltInPrinterCodes(), {.textMax = 100, .lineCount = 2}), (Lines{"1", "2"}));
  EXPECT_FALSE(lines.TooLarge());
}

TEST_F(ListFileLinesTest, ReadingStopsAfterTwiceTheTextLimitInLinesThatAreCut) {
  // 3 MiB without line ends: the first 1 MiB read is past twice 1000 bytes.
  const Lines shown =
      Shown(std::string(3 << 20, 'x'), brolaj::BuiltInPrinterCodes(), {.textMax = 1000, .lineCount = 100});
  EXPECT_TRUE(lines.TooLarge());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::string(brolaj::kShownLineMax - 1, 'x') + brolaj::kLineCutMark);
}

TEST_F(ListFileLinesTest, AReadErrorKeepsTheLinesReadBefore) {
  std::string bytes;
  for (int i = 0; i < 200'000; ++i) bytes += "line " + std::to_string(i) + "\r\n";  // over 2 MiB
  testing_support::WriteFile(dir / "big.txt", bytes);
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  faults.Inject({.operation = dos::Operation::kRead, .error = dos::kGeneralFailure, .skip = 1});
  dos::ScopedFileSystem use(faults);
  ASSERT_EQ(lines.Load((dir / "big.txt").string(), brolaj::BuiltInPrinterCodes()), dos::kOk);
  EXPECT_TRUE(lines.Stopped());
  ASSERT_GT(lines.Count(), 1000u);
  EXPECT_LT(lines.Count(), 200'000u);
  EXPECT_EQ(lines.Line(1000), "line 1000");
}

TEST_F(ListFileLinesTest, AMissingFileGivesTheOpenError) {
  EXPECT_EQ(lines.Load((dir / "none.txt").string(), brolaj::BuiltInPrinterCodes()), dos::kFileNotFound);
  EXPECT_EQ(lines.Count(), 0u);
}

}  // namespace
