// The strip buffer on small tables: the line width chosen by the first line's codes, the
// table found by its top-left corner, the column groups packed into strips (a group that
// just fits, one character more, a first group wider than the page, more groups than
// strips), each strip's right edge closed, the page-number line cut to each strip, titles on
// the first strip, a page printed strip after strip at its form feed, and a file without a
// table printed whole.
#include "print/print_strips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using brolaj::PrintStrips;
using testing_support::TempDir;
using testing_support::WriteFile;

// A table of three columns (widths 2, 4 and 5 inside the frame), drawn in CP437:
//   ╒══╤════╤═════╕
//   │ab│cdef│ghijk│
const std::string kTop = "\xD5\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xB8";
const std::string kRow = "\xB3" "ab" "\xB3" "cdef" "\xB3" "ghijk" "\xB3";

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text;
}

class PrintStripsTest : public ::testing::Test {
 protected:
  PrintStripsTest() { codes = brolaj::BuiltInPrinterCodes(); }

  // Strips prepared on `lines` with the normal portrait width `width`.
  PrintStrips& Prepare(const std::vector<std::string>& lines, const std::string& width, bool centred = false) {
    codes[brolaj::pcWidthNormalPortrait] = width;
    WriteFile(dir / "lista.txt", Lines(lines));
    strips = std::make_unique<PrintStrips>(codes, brolaj::FrameSet{},
                                           [this](const std::string& line) { printed.push_back(line); });
    EXPECT_EQ(strips->PrepareStrips((dir / "lista.txt").string(), centred, 1 << 20), dos::kOk);
    return *strips;
  }
  std::vector<int> Widths() const {
    std::vector<int> w;
    for (size_t i = 0; i < PrintStrips::kStripCount; ++i) w.push_back(strips->StripWidth(i));
    return w;
  }

  TempDir dir;
  brolaj::PrinterCodeTable codes;
  std::unique_ptr<PrintStrips> strips;
  std::vector<std::string> printed;
};

TEST_F(PrintStripsTest, TheFirstLinesCodesChooseTheLineWidth) {
  codes[brolaj::pcLandscapeMark] = "\x1BL";
  codes[brolaj::pcWidthCondensedLandscape] = "50";
  codes[brolaj::pcWidthCondensedPortrait] = "40";
  codes[brolaj::pcWidthNormalLandscape] = "30";
  const struct {
    std::string firstLine;
    int pageWidth;  // the entry's width less the first column (4)
  } cases[] = {
      {"\x0F\x1BL", 46}, {"\x0F", 36}, {"\x1BL", 26}, {"titlu", 16},
  };
  for (const auto& c : cases) {
    Prepare({c.firstLine, kTop, kRow}, "20");
    EXPECT_EQ(strips->PageWidth(), c.pageWidth) << c.firstLine;
    EXPECT_EQ(strips->TableWidth(), kTop.size());
    EXPECT_EQ(strips->FirstColumn(), 4u);
    EXPECT_EQ(strips->Margin(), 0u);
  }
  Prepare({kTop}, "x1");
  EXPECT_EQ(strips->PageWidth(), 255 - 4) << "a width that is no number counts as 255";
}

TEST_F(PrintStripsTest, ColumnGroupsArePackedIntoStripsThatFitThePage) {
  // The groups after the first column are 5 (════╤) and 6 (═════╕) wide.
  Prepare({kTop}, "15");  // 15 - 4 = 11: both fit one strip exactly
  EXPECT_EQ(Widths(), (std::vector<int>{11, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  Prepare({kTop}, "14");  // one character less: the second group opens strip 2
  EXPECT_EQ(Widths(), (std::vector<int>{5, 6, 0, 0, 0, 0, 0, 0, 0, 0}));
  Prepare({kTop}, "6");  // 2: every group is wider than the page and opens a strip of its own
  EXPECT_EQ(Widths(), (std::vector<int>{0, 5, 6, 0, 0, 0, 0, 0, 0, 0}));
  // Twelve groups of two, each wider than the page: strips 2 to 10 take nine of them.
  std::string many = "\xD5\xCD";
  for (int i = 0; i < 12; ++i) many += "\xD1\xCD";
  many += "\xB8";
  Prepare({many}, "4");
  EXPECT_EQ(Widths(), (std::vector<int>{0, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(PrintStripsTest, AWideTablePrintsStripAfterStripEachClosedAtItsRightEdge) {
  const std::vector<std::string> file = {
      "BALANTA",
      kTop,
      kRow,
      "\xC6\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xB5",  // ╞══╪════╪═════╡
      "\xC3\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xB4",  // ├──┼────┼─────┤
      "\xDA\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xBF",  // ┌──┬────┬─────┐
      "\xB3" "ab" "\xB3" "cdef" "\xC3" "ghijk" "\xB3",                 // │ab│cdef├ghijk│
      "\xC0\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xD9",  // └──┴────┴─────┘
      "\xD4\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xBE",  // ╘══╧════╧═════╛
      "",
      "      pag.1",
      "\x0C",
  };
  Prepare(file, "14");
  for (const auto& line : file) strips->BufferLine(line);
  const std::vector<std::string> expected = {
      // strip 1: the first column and the next group, its last character a right edge
      "BALANTA",
      "\xD5\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xB8",  // ╒══╤════╕
      "\xB3" "ab" "\xB3" "cdef" "\xB3",
      "\xC6\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xB5",  // ╞══╪════╡
      "\xC3\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xB4",  // ├──┼────┤
      "\xDA\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xB4",  // ┌──┬────┤
      "\xB3" "ab" "\xB3" "cdef" "\xB3",        // ├ becomes │
      "\xC0\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xB4",  // └──┴────┤
      "\xD4\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xBE",  // ╘══╧════╛
      " ",
      "pag.1",
      "\x0C",
      // strip 2: the first column again and the last group, already closed
      " ",
      "\xD5\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xB8",
      "\xB3" "ab" "\xB3" "ghijk" "\xB3",
      "\xC6\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xB5",
      "\xC3\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xB4",
      "\xDA\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xBF",
      "\xB3" "ab" "\xB3" "ghijk" "\xB3",
      "\xC0\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xD9",
      "\xD4\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xBE",
      " ",
      " pag.1",
      "\x0C",
  };
  EXPECT_EQ(printed, expected);
}

TEST_F(PrintStripsTest, AFirstGroupWiderThanThePageLeavesTheFirstStripWithoutAFormFeed) {
  Prepare({"BALANTA", kTop, kRow, "\x0C"}, "6");
  for (const auto& line : {"BALANTA", kTop.c_str(), kRow.c_str(), "\x0C"}) strips->BufferLine(line);
  const std::vector<std::string> expected = {
      "BALANTA", "\xD5\xCD\xCD\xD1", "\xB3" "ab" "\xB3",  // strip 1: titles and heads only
      " ", "\xD5\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xB8", "\xB3" "ab" "\xB3" "cdef" "\xB3", "\x0C",
      " ", "\xD5\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xB8", "\xB3" "ab" "\xB3" "ghijk" "\xB3", "\x0C",
  };
  EXPECT_EQ(printed, expected);
}

TEST_F(PrintStripsTest, MarginIndentAndTheSideOfTheMargin) {
  const std::string top = "  " + kTop;
  const std::string row = "  " + kRow;
  // Centred on a page of 70: (70 - 17) / 2 = 26 spaces before every line; the margin of two
  // spaces comes back before the text, or after it when even pages print alone.
  Prepare({"  TITLU", top, row, "\x0C"}, "70", true);
  EXPECT_EQ(strips->Margin(), 2u);
  EXPECT_EQ(strips->Indent(), std::string(26, ' '));
  EXPECT_EQ(Widths()[0], 11) << "one strip";
  for (const auto& line : {"  TITLU", top.c_str(), row.c_str(), "\x0C"}) strips->BufferLine(line);
  strips->SetMarginAfterText(true);
  for (const auto& line : {"  TITLU", top.c_str(), row.c_str(), "\x0C"}) strips->BufferLine(line);
  const std::string indent(26, ' ');
  const std::vector<std::string> expected = {
      indent + "  TITLU", indent + top, indent + row, indent + "  \x0C",
      indent + "TITLU  ", indent + kTop + "  ", indent + kRow + "  ", indent + "\x0C  ",
  };
  EXPECT_EQ(printed, expected);

  Prepare({top}, "14", true);
  EXPECT_EQ(strips->Indent(), "") << "a table wider than the page is not indented";
  Prepare({top}, "18", true);
  EXPECT_EQ(strips->Indent(), "") << "half of one column is no indent";
}

TEST_F(PrintStripsTest, AFileWithoutATablePrintsWholeOnTheFirstStrip) {
  // No top-left corner: the last line is taken for the top line and has no column groups.
  const std::vector<std::string> file = {"Titlu", "", "  pag.12", "\x0C", "sfirsit"};
  Prepare(file, "70");
  EXPECT_EQ(Widths(), std::vector<int>(10, 0));
  EXPECT_EQ(strips->TableWidth(), 7u);
  for (const auto& line : file) strips->BufferLine(line);
  EXPECT_EQ(printed, (std::vector<std::string>{"Titlu", " ", "  pag.12", "\x0C"}));
  strips->PrintPage();
  EXPECT_EQ(printed.back(), "sfirsit") << "held until the page is printed";
}

TEST_F(PrintStripsTest, AMissingFileIsAnError) {
  PrintStrips s(codes, brolaj::FrameSet{}, [](const std::string&) {});
  EXPECT_NE(s.PrepareStrips((dir / "lipsa.txt").string(), false, 100), dos::kOk);
}

}  // namespace
