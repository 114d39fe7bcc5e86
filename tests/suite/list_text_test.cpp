// The readable forms of list settings and printer set-up files: the line syntax, the field
// rules, and the round trip of every byte.
#include "suite/list_text.h"

#include <gtest/gtest.h>

#include "suite/field_line.h"
#include "suite/printer_text.h"

namespace {

using namespace brolaj::suite;

TEST(FieldLine, EveryByteQuotesAndReadsBackToItself) {
  std::string all;
  // The bytes include 0, the quote and the line ends, which a text must carry without ending
  // itself or its line.
  for (int b = 0; b < 256; ++b) all += char(b);
  const std::string quoted = QuoteText(all);
  EXPECT_NE(quoted.find(R"(\x00\x01)"), std::string::npos);
  // The quote is byte 0x22 and gets a backslash; # is 0x23, the byte after it.
  EXPECT_NE(quoted.find(R"(\"#)"), std::string::npos);
  EXPECT_NE(quoted.find("\xE2\x94\x80"), std::string::npos);  // 0xC4 is ─
  std::string error;
  // The parser takes whole lines, so the text gets a keyword and a field name in front.
  const auto line = ParseFieldLine("k T=" + quoted, error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->keyword, "k");
  ASSERT_EQ(line->fields.size(), 1u);
  EXPECT_EQ(line->fields[0].value, all);
}

TEST(FieldLine, MalformedLinesSayWhatIsWrong) {
  struct Case {
    std::string line, error;
  };
  // The character errors differ: U+20AC is valid UTF-8 but has no code in page 437, while a lone
  // FF is no UTF-8 at all. A raw tab is refused as well, since control bytes must be written as
  // escapes such as \x09.
  for (const auto& [line, error] : {
           Case{R"(col A="x)", "A: a text has no closing quote"},
           Case{R"(col A="\q")", "A: a backslash in a text must be followed by \", \\ or xHH"},
           Case{"col A=\"\t\"", "A: the text holds U+0009 \"\t\", which code page 437 lacks (write control bytes as \\xHH)"},
           Case{"col A=\"\xE2\x82\xAC\"", "A: the text holds U+20AC \"\xE2\x82\xAC\", which code page 437 lacks (write control bytes as \\xHH)"},
           Case{"col A=\"\xFF\"", "A: the text is not valid UTF-8"},
           Case{R"(col A=1 A=2)", "A is given twice"},
           Case{R"(col A="x"B=1)", "A: a blank must follow the value"},
           Case{R"(col A=1 B)", "\"B\" must be followed by = and a value"},
           Case{R"(col =1)", "a field name is expected at \"=1\""},
       }) {
    // Declared inside the loop, so a message from the case before cannot pass for this one.
    std::string got;
    EXPECT_FALSE(ParseFieldLine(line, got)) << line;
    EXPECT_EQ(got, error) << line;
  }
}

TEST(ListText, ReadsRecordsByNameWithDefaultsAndPrintsThemBack) {
  // The byte order mark, the # line, the blank line and both kinds of line end must be accepted.
  const auto parsed = ParseListText(
      "\xEF\xBB\xBF# the balance\r\n"
      "con Condensed=1 DecimalCount=2 Title=\"Balanță\"\r\n"
      "sig Text=\"Director\"\n"
      "\n"
      "col DataType=\"s\" Width=12 TotalKind=2 Header1=\"Cont\" Filter=\"$40\"\n"
      "col DataType=\"e\" Width=15 Active=1 Header5=\"═\"\n");
  // Must stop the test on failure, since the lines below dereference settings.
  ASSERT_TRUE(parsed.settings) << parsed.line << ": " << parsed.error;
  const auto& c = *parsed.settings->characteristics;
  EXPECT_EQ(c.Condensed, 1);
  // A number that the text leaves out reads as 0, and a text left out as empty.
  EXPECT_EQ(c.LinesPerInch, 0);
  EXPECT_EQ(c.DecimalCount, 2);
  EXPECT_EQ(c.SettingsTitle, "Balant\x86");  // ț has no code: its base letter
  EXPECT_EQ(c.SignaturePieces, std::vector<std::string>{"Director"});
  const auto& columns = *parsed.settings->columns;
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0].Filter, "$40");
  EXPECT_EQ(columns[1].Active, 1);
  // Header5 is index 4, and ═ is 0xCD in code page 437.
  EXPECT_EQ(columns[1].Header[4], "\xCD");
  // The print names the left-out fields too, in a fixed order, and shows what was stored: ț comes
  // back as t, while ă keeps its code 0x86.
  EXPECT_EQ(PrintListText(*parsed.settings),
            "con Condensed=1 LinesPerInch=0 Orientation=0 DecimalCount=2 Offset=0 Title=\"Balantă\"\n"
            "sig Text=\"Director\"\n"
            "col DataType=\"s\" Width=12 TotalKind=2 Active=0 Header1=\"Cont\" Header2=\"\" Header3=\"\" "
            "Header4=\"\" Header5=\"\" Filter=\"$40\"\n"
            "col DataType=\"e\" Width=15 TotalKind=0 Active=1 Header1=\"\" Header2=\"\" Header3=\"\" Header4=\"\" "
            "Header5=\"═\" Filter=\"\"\n");
}

TEST(ListText, FieldsMustFitTheRecords) {
  struct Case {
    std::string text;
    int line;
    std::string error;
  };
  // One byte over the 50 that a title can take.
  const std::string title51 = std::string(51, 'T');
  // Lines count from 1, and 0 marks an error of the whole text. Number limits follow the width of
  // the stored field: 255 for one byte, 65535 for two. Text lengths count bytes in code page 437,
  // not in UTF-8. The sig lines belong to the con line, so a col line between them is an error.
  for (const auto& [text, line, error] : {
           Case{"", 0, "no con or col line"},
           Case{"con Offset=256", 1, "Offset must be a whole number from 0 to 255"},
           Case{"con Condensed=65536", 1, "Condensed must be a whole number from 0 to 65535"},
           Case{"con Offset=\"1\"", 1, "Offset must be a whole number from 0 to 255"},
           Case{"con Offset=-1", 1, "Offset must be a whole number from 0 to 255"},
           Case{"con Title=\"" + title51 + "\"", 1, "Title takes 51 bytes in code page 437, more than 50"},
           Case{"con Title=5", 1, "Title must be a quoted text"},
           Case{"con\ncon", 2, "a second con line; a list has one"},
           Case{"sig Text=\"x\"", 1, "a sig line must follow the con line or another sig line"},
           Case{"con\ncol\nsig Text=\"x\"", 3, "a sig line must follow the con line or another sig line"},
           Case{"con\nsig Text=\"\"", 2, "an empty sig Text would end the signatures"},
           Case{"col DataType=\"sss1\"", 1, "DataType takes 4 bytes in code page 437, more than 3"},
           Case{"col Header3=\"" + std::string(76, 'h') + "\"", 1, "Header3 takes 76 bytes in code page 437, more than 75"},
           Case{"col Width=300", 1, "Width must be a whole number from 0 to 255"},
           Case{"col Header6=\"x\"", 1, "unknown field Header6"},
           Case{"row A=1", 1, "unknown record \"row\" (con, sig or col)"},
           Case{"A=1", 1, "a line must start with con, sig or col"},
       }) {
    const auto parsed = ParseListText(text);
    EXPECT_FALSE(parsed.settings) << text;
    EXPECT_EQ(parsed.line, line) << text;
    EXPECT_EQ(parsed.error, error) << text;
  }
}

TEST(PrinterText, NamedEntriesReplaceTheBuiltInCodes) {
  // Entries left out keep their built-in codes, unlike list fields, which fall back to zero or
  // empty.
  const auto parsed = ParsePrinterText("FormFeed=\"\\x0C\\x0C\"\nLinesPortrait=\"1 36\"\n");
  ASSERT_TRUE(parsed.codes) << parsed.error;
  auto expected = brolaj::BuiltInPrinterCodes();
  expected[brolaj::pcFormFeed] = "\x0C\x0C";
  expected[brolaj::pcLinesPortrait] = "1 36";
  EXPECT_EQ(*parsed.codes, expected);
  const std::string printed = PrintPrinterText(expected);
  // The first line has 19 characters and the second 20, line ends included, which makes 39.
  EXPECT_EQ(printed.substr(0, 39), "Initialise=\"\\x1B@\"\nFormFeed=\"\\x0C\\x0C\"\n");
  EXPECT_EQ(ParsePrinterText(printed).codes, expected);

  struct Case {
    std::string text;
    std::string error;
  };
  // Entry names are matched by case, so Formfeed is unknown. A text of 21 bytes is refused because
  // an entry has 21 bytes in the file and spends the first on the length.
  for (const auto& [text, error] : {
           Case{"Formfeed=\"x\"", "unknown entry Formfeed"},
           Case{"FormFeed=\"x\"\nFormFeed=\"y\"", "FormFeed is given twice"},
           Case{"FormFeed=\"" + std::string(21, 'x') + "\"", "FormFeed takes 21 bytes in code page 437, more than 20"},
           Case{"con FormFeed=\"x\"", "a line must be one entry: Name=\"text\""},
           Case{"FormFeed=\"x\" ItalicOn=\"y\"", "a line must be one entry: Name=\"text\""},
       }) {
    const auto bad = ParsePrinterText(text);
    EXPECT_FALSE(bad.codes) << text;
    EXPECT_EQ(bad.error, error) << text;
  }
}

}  // namespace
