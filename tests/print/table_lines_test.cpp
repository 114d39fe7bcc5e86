// The fixed table lines over three columns (widths 3, 2, 4; the middle one of kind 3), the
// frame characters of "Grafica.dat" with its short, odd and UTF-8 lines.
#include "print/table_lines.h"

#include <gtest/gtest.h>

#include "platform/text/cp437.h"
#include "support/temp_dir.h"

namespace {

using namespace brolaj;

std::string Utf8(const std::string& cp437) { return text::Cp437ToUtf8(cp437); }

// Each pair is a width and then a kind.
const std::vector<TableColumn> kColumns = {{3, 0}, {2, 3}, {4, 4}};

TEST(TableLines, RulesCloseKindThreeColumnsWithTheDoubleVertical) {
  // The mark after a column depends on that column's kind: the second, of kind 3, closes with the
  // double vertical where the first closes with the cross passed in.
  const FrameSet f;
  EXPECT_EQ(Utf8(RuleLine(kColumns, f, f.SingleLeftJunction, f.SingleCross, f.SingleRightJunction,
                          f.SingleHorizontal)),
            "├───┼──║────┤");
  // The word's six letters end two characters before the end of the line, so the last horizontal
  // and the corner remain. In this line of 13 they take positions 5 to 10, counted from 0, and
  // overwrite the double vertical at 7.
  EXPECT_EQ(Utf8(WithSuiteWord(RuleLine(kColumns, f, f.DoubleBottomLeft, f.DoubleBottomJunction,
                                        f.DoubleBottomRight, f.DoubleHorizontal))),
            "╘═══╧PRAVON═╛");
  // A width of 6 makes a line of 8, where the word would have to start on the left corner. One
  // column more, as in the next case, is the shortest line that takes it.
  const std::vector<TableColumn> narrow = {{6, 0}};
  EXPECT_EQ(Utf8(WithSuiteWord(RuleLine(narrow, f, f.DoubleBottomLeft, f.DoubleBottomJunction,
                                        f.DoubleBottomRight, f.DoubleHorizontal))),
            "╘══════╛")
      << "8 characters carry no suite word";
  const std::vector<TableColumn> nine = {{7, 0}};
  EXPECT_EQ(Utf8(WithSuiteWord(RuleLine(nine, f, f.DoubleBottomLeft, f.DoubleBottomJunction, f.DoubleBottomRight,
                                        f.DoubleHorizontal))),
            "╘PRAVON═╛");
}

TEST(TableLines, TopLineFollowsTheFirstHeaderLine) {
  const FrameSet f;
  // Verticals after the first become junctions and the last becomes the right corner. The header
  // is converted to code page 437 first, so that one byte is one column. Without a vertical only
  // the left corner comes out.
  EXPECT_EQ(Utf8(TopLineFromHeader(*text::Utf8ToCp437("│Cont│Denumire  │"), f)), "╒════╤══════════╕");
  EXPECT_EQ(Utf8(TopLineFromHeader(*text::Utf8ToCp437("│Cont│Den"), f)), "╒════╕") << "text after the last │ is left";
  EXPECT_EQ(Utf8(TopLineFromHeader("Cont", f)), "╒");
}

TEST(TableLines, ColumnNumbersAndTextRows) {
  const FrameSet f;
  // Numbers are centred and an odd blank goes to the left: width 4 gives two blanks, the 3 and one
  // blank.
  EXPECT_EQ(Utf8(ColumnNumbers(kColumns, f)), "│ 1 │ 2║  3 │") << "kind 4 keeps the single vertical";
  const std::vector<TableColumn> one = {{1, 0}};
  EXPECT_EQ(Utf8(ColumnNumbers(one, f)), "│ │") << "the number is cut to a width of 1";
  // The width of 8 counts both verticals and the leading blank, which leaves five characters for
  // the text.
  EXPECT_EQ(Utf8(TextRow("Ab", 8)), "│ Ab   │");
  EXPECT_EQ(Utf8(TextRow("Abcdefgh", 8)), "│ Abcde│");
}

TEST(FrameSetFile, DefaultsForMissingShortAndOddLines) {
  testing_support::TempDir dir;
  const FrameSet defaults;
  // The directory is still empty here, so this is the case of a file that does not exist.
  EXPECT_EQ(LoadFrameSet((dir / "Grafica.dat").string()).DoubleTopLeft, defaults.DoubleTopLeft);

  // Line 1 custom, line 2 short, line 3 with a form feed, line 4 with equal junction and
  // corner, line 5 in UTF-8, line 6 custom, line 7 custom, line 8 missing.
  testing_support::WriteFile(dir / "Grafica.dat",
                             "+++x\r\n++\r\n+\f+\r\n#==\r\n" + Utf8("\xC9\xCB\xBB") + "\r\n123\r\n|-\r\n");
  const FrameSet f = LoadFrameSet((dir / "Grafica.dat").string());
  // Only the first three characters of the line count; the x after them is ignored.
  EXPECT_EQ(std::string() + f.SingleTopLeft + f.SingleTopJunction + f.SingleTopRight, "+++");
  EXPECT_EQ(f.SingleLeftJunction, defaults.SingleLeftJunction);
  EXPECT_EQ(f.SingleCross, defaults.SingleCross);
  EXPECT_EQ(f.SingleBottomJunction, defaults.SingleBottomJunction);
  // A line is taken or refused as a whole: the # would be usable by itself, yet the top left
  // corner keeps its default too.
  EXPECT_EQ(f.DoubleTopLeft, defaults.DoubleTopLeft);
  EXPECT_EQ(f.DoubleTopRight, defaults.DoubleTopRight);
  // In UTF-8 these characters take several bytes each, so the line must be decoded before its
  // characters are picked by position.
  EXPECT_EQ(std::string() + f.DoubleLeftJunction + f.DoubleCross + f.DoubleRightJunction, "\xC9\xCB\xBB");
  EXPECT_EQ(std::string() + f.DoubleBottomLeft + f.DoubleBottomJunction + f.DoubleBottomRight, "123");
  EXPECT_EQ(std::string() + f.SingleVertical + f.SingleHorizontal, "|-");
  EXPECT_EQ(f.DoubleVertical, defaults.DoubleVertical);
  EXPECT_EQ(f.DoubleHorizontal, defaults.DoubleHorizontal);

  testing_support::WriteFile(dir / "Grafica.dat", "\r\n\r\n\r\n# $\r\n");
  EXPECT_EQ(LoadFrameSet((dir / "Grafica.dat").string()).DoubleTopLeft, defaults.DoubleTopLeft)
      << "a space in line 4";
  // Three different characters in the same place are accepted, so it was the space that made the
  // previous line fall back to the defaults.
  testing_support::WriteFile(dir / "Grafica.dat", "\r\n\r\n\r\n#$%\r\n");
  EXPECT_EQ(LoadFrameSet((dir / "Grafica.dat").string()).DoubleTopRight, '%');
}

}  // namespace
