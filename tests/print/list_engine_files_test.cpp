// The list engine from a suite root's files: the stock list's column and characteristics
// files, "Grafica.dat" (or none, for the built-in frames), "Virgula.dat" for the number
// format, and every kind of filter. The expected texts are written by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/working_period.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_path.h"
#include "platform/text/cp437.h"
#include "print/column_file.h"
#include "print/list_engine.h"
#include "state/module_state.h"
#include "support/list_file_text.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "tools/number_format.h"
#include "ui/message_box.h"

namespace {

using namespace brolaj;
using testing_support::ReadFile;
using testing_support::WriteFile;

using testing_support::Cp;
using testing_support::Lines;

// Builds one column record as the column file stores it. Headers are typed in UTF-8 and converted
// to the program's code page; a column may have fewer header lines than the others, and the rest
// stay empty.
ColumnRecord Column(const char* type, uint8_t width, uint8_t kind, std::vector<std::string> headers,
                    std::string filter = "", bool printed = true) {
  ColumnRecord c;
  c.DataType = type;
  c.ColumnWidth = width;
  c.TotalKind = kind;
  for (size_t i = 0; i < headers.size(); ++i) c.Header[i] = Cp(headers[i]);
  // The stored flag is reversed: 0 is a printed column, 1 a hidden one.
  c.Active = printed ? 0 : 1;
  c.Filter = filter;
  return c;
}

class ListFilesTest : public ::testing::Test {
 protected:
  // Lays out a suite root in a temporary directory and points the program's global settings at it.
  // The old root and printer codes are saved in the initialisers, before the body overwrites them.
  ListFilesTest()
      : here(root.path()),
        clock(dos::DateTime{.year = 1998, .month = 3, .day = 5, .hour = 9, .minute = 7}),
        use(clock),
        savedRoot(SuiteRoot),
        savedCodes(PrinterCodes) {
    std::filesystem::create_directory(root / "CONFIG.LST");
    // The trailing backslash is needed because file names such as "CONFIG.LST\ColLipsa.dat" are
    // appended directly to the root.
    SuiteRoot = *dos::DiskPathToDos(root.path().string()) + "\\";
    PrinterCodes = BuiltInPrinterCodes();
    PrinterCodes[pcLinesPortrait] = "16";
    // These are globals shared by the whole test program, so each is set here and not assumed.
    ThousandsDelimiters = false;
    CurrentMonth = 3;
    CurrentYear = 1998;
    // The second record is hidden but keeps its place among the records and the values. Column
    // numbers seen by the user count the printed ones alone, so record 2, "Buc", is "Col.2" only
    // because "Ascuns" is skipped; record 3 is likewise column 3.
    columns = {Column("s", 5, 2, {"│Cod", "│"}), Column("i", 3, 1, {"│Ascuns"}, "", false),
               Column("l", 4, 1, {"│Buc"}), Column("e", 8, 3, {"│Valoare", "│lei"}),
               Column("r", 6, 4, {"│Pret", "│═"})};
    page.Condensed = 1;
    page.DecimalCount = 2;
    page.Offset = 1;
    page.SettingsTitle = "Stoc";
    page.SignaturePieces = {"Sef: ___"};
  }
  // Puts the root and printer codes back and turns grouping off, so that a test that used
  // "Virgula.dat" does not change the number texts of the next one.
  ~ListFilesTest() override {
    SuiteRoot = savedRoot;
    PrinterCodes = savedCodes;
    ThousandsDelimiters = false;
  }

  // The engine finds both files by the list's name: "Stoc" leads to "ColStoc.dat" and
  // "ConStoc.dat".
  void WriteSettings() {
    WriteFile(root / "CONFIG.LST" / "ColStoc.dat", EncodeColumnFile(columns));
    WriteFile(root / "CONFIG.LST" / "ConStoc.dat", EncodeListCharacteristics(page));
  }
  // The files are written first because the constructor reads them, so a test must change columns
  // and page before calling this. The values are pointers to the fixture's variables, one for each
  // record in record order, the hidden one included. No block means a screen list; a block means a
  // printed one.
  std::unique_ptr<ListEngine> Make(std::optional<PrintBlock> block, bool carry) {
    WriteSettings();
    return std::make_unique<ListEngine>("Stoc", std::vector<ListValue>{&code, &hidden, &pieces, &value, &price},
                                        block, "magazie", "Stoc.txt", carry);
  }
  // The engine reads these variables when a row is written, so each row is a Set followed by
  // WriteRow.
  void Set(const char* c, int32_t n, text::Amount v, long double p) {
    code = c;
    pieces = n;
    value = v;
    price.value = p;
  }
  // Writes five rows with a separator and a group heading after the fourth. The amounts sit on
  // rounding ties: 10.125 gives 10.13 and -0.625 gives -0.63 (away from zero), while the six-byte
  // prices 2.125 and 0.625 give 2.12 and 0.62 (to even). The result of WriteRow is ignored, so
  // filtered rows do not disturb the sequence.
  void Body(ListEngine& e) {
    e.BeginList();
    Set("A1", 3, 10.125L, 2.125L);
    e.WriteRow();
    Set("B2", 1200, -0.004L, 0.375L);
    e.WriteRow();
    Set("C3", -5, -0.625L, 0.625L);
    e.WriteRow();
    Set("D4", 7, 100, 1.5L);
    e.WriteRow();
    e.WriteLine(e.RowSeparator());
    e.WriteLine(e.TextRow("Grupa 2"));
    Set("E5", 0, 0.5L, 0);
    e.WriteRow();
    e.WriteLine(e.TotalLine(false, "Total", 1));
    e.WriteLine(e.TotalRule());
    // Produces no line in the expected lists: there is just one level-1 total below it and the
    // first argument does not force it. The general total passes true and is written anyway.
    e.WriteLine(e.TotalLine(false, "Grupa", 2));
    e.WriteLine(e.TotalLine(true, "General", 4));
    e.WriteLine(e.TableBottom());
    e.Done();
  }

  // Order matters here: members are initialised as declared, and the current directory needs the
  // root's path, the installed clock its ManualClock.
  testing_support::TempDir root;
  testing_support::ScopedCurrentDir here;
  dos::ManualClock clock;
  dos::ScopedClock use;
  std::string savedRoot;
  PrinterCodeTable savedCodes;
  testing_support::ScriptedUserInterface ui;
  std::vector<ColumnRecord> columns;
  ListCharacteristics page;
  // The types of these five variables must agree with the letters s, i, l, e and r of the records.
  std::string code;
  int16_t hidden = 0;
  int32_t pieces = 0;
  text::Amount value = 0;
  Real48 price;
};

TEST_F(ListFilesTest, ScreenListWithTheFramesOfGraficaAndThousandsDelimiters) {
  // Every frame character is different, so the expected lines show its source: "def" gives the row
  // separator, the h of "ghi" the middle of the rule under the header, "mno" the total rule, "pqr"
  // the bottom and "jkl" the top. The characters # and = replace the double lines.
  WriteFile(root / "CONFIG.LST" / "Grafica.dat", "abc\r\ndef\r\nghi\r\njkl\r\nmno\r\npqr\r\ns-\r\n#=\r\n");
  // A single byte 1 turns on grouping, hence "1.200" and "10,13" below.
  WriteFile(root / "Virgula.dat", std::string(1, '\x01'));
  auto e = Make(std::nullopt, false);
  ASSERT_FALSE(e->Failed);
  Body(*e);
  const std::vector<std::string> expected = {
      "│Cod  │Buc │Valoare │Pret  │",
      "│          │lei     │══════│",
      "d-----h----h--------#------f",
      "│A1   │   3│   10,13#  2,12#",
      "│B2   │1.200│    0,00#  0,38#",
      "│C3   │  -5│   -0,63#  0,62#",
      "│D4   │   7│  100,00#  1,50#",
      "d-----e----e--------#------f",
      "│ Grupa 2                  │",
      "** pag.2/05.03.1998/09:07···",
      "│E5   │   0│    0,50#  0,00#",
      "│Total│1.205│  110,00#      #",
      "m=====n====n========#======o",
      "│Gener│1.205│  110,00#      #",
      "p=====q====q========PRAVON=r",
      "Sef: ___",
  };
  EXPECT_EQ(Lines(root / "Stoc.txt"), expected);
  EXPECT_EQ(text::Cp437ToUtf8(e->TableTop()), "j=====k====k========#======l");
  // The top derived from the header keeps ═ and puts k before the marked column, whereas TableTop
  // uses the = and # of the file.
  EXPECT_EQ(text::Cp437ToUtf8(e->TopLineFromHeader()), "j═════k════k════════k══════l");
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ListFilesTest, PrintListWithBuiltInFramesAndItsFilterText) {
  // The blanks around the filter are dropped in the message and on the page, both of which show
  // "#0".
  columns[2].Filter = " #0 ";
  // The answer must be queued before Make, since the constructor itself shows the filter message.
  ui.Answer(cmOK);
  auto e = Make(MakePrintBlock("FIRMA SRL", "Str. Mare 1", "", ""), false);
  ASSERT_FALSE(e->Failed);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "\x03LISTA FILTRATA !\r\x03" "Filtru (Col.2: #0)");
  EXPECT_EQ(ui.messages()[0].flags, 0x0400);
  Body(*e);
  // Built-in start codes: portrait mark (none), ESC "2", DC2, ESC "x0".
  const std::vector<std::string> header = {
      " ╒═════╤════╤════════╤══════╕", " │Cod  │Buc │Valoare │Pret  │", " │          │lei     │══════│",
      " ├─────┼────┼────────║──────┤", " │  1  │  2 │    3   ║   4  │", " ├─────┴────┴────────║──────┤",
  };
  std::vector<std::string> expected = {" \x1B" "2\x12\x1Bx0", " FIRMA SRL    Str. Mare 1", "  ",
                                       "    Stoc-magazie: Mar 1998", " Filtru (Col.2: #0)",
                                       "       pag.1/05.03.1998/09:07"};
  expected.insert(expected.end(), header.begin(), header.end());
  for (const char* line : {
           " │A1   │   3│   10.13║  2.12║", " │B2   │1200│    0.00║  0.38║", " │C3   │  -5│   -0.63║  0.62║",
           " │D4   │   7│  100.00║  1.50║", " ├─────┼────┼────────║──────┤",
           // 17 lines: the page ends without carried totals, the filter after the continuation
           " ╘═════╧════╧════════PRAVON═╛", " Continuare pe pagina urmatoare »Filtru (Col.2: #0)", " Sef: ___\f",
           " \x1B" "2\x12\x1Bx0", " Stoc-magazie: Mar 1998", "       pag.2/05.03.1998/09:07"}) {
    expected.push_back(line);
  }
  expected.insert(expected.end(), header.begin(), header.end());
  for (const char* line : {
           // E5 (0 pieces) is filtered out
           " │ Grupa 2                  │", " │Total│1205│  109.50║      ║", " ╞═════╪════╪════════║══════╡",
           " │Gener│1205│  109.50║      ║", " ╘═════╧════╧════════PRAVON═╛", " Filtru (Col.2: #0)", " Sef: ___"}) {
    expected.push_back(line);
  }
  EXPECT_EQ(Lines(root / "Stoc.txt"), expected);
}

TEST_F(ListFilesTest, EveryFilterKindKeepsItsRows) {
  struct Case {
    size_t record;  // 0 the code (text), 2 the pieces, 3 the value
    const char* filter;
    const char* kept;  // the first letters of the codes written
  };
  // The rows are A1 to E5 with 1, 3, 5, 7 and 9 in both number columns. Ranges include their ends,
  // so "3..7" keeps 3, 5 and 7 and "#3..7" keeps the 1 and the 9. The number in each remark is the
  // filter kind.
  for (const Case& c : std::initializer_list<Case>{
           {2, "123", "ABCDE"},      // 0: a number without an operator filters nothing
           {2, "#3", "ACDE"},        // 1
           {2, "=3", "B"},           // 2
           {2, "<3", "A"},           // 3
           {2, ">3", "CDE"},         // 4
           {0, "$B", "B"},           // 5
           {2, "3..7", "BCD"},       // 6
           {2, "..3", "AB"},         // 6, no low bound
           {2, "7..", "DE"},         // 6, no high bound
           {3, "2.5..6.5", "BC"},    // 6 on an extended column
           {0, "B2..D4", "BCD"},     // 7
           {0, "C..", "CDE"},        // 7, high bound 255
           {0, "#B2..D4", "AE"},     // 8
           {2, "#3..7", "AE"},       // 9
           {0, "#B", "ACDE"},        // 10
           {0, "B", "ABCDE"},        // 0: a plain text filters nothing
           {2, "=abc", "ABCDE"},     // 0: a number that does not convert
       }) {
    columns[c.record].Filter = c.filter;
    page.SignaturePieces.clear();
    ui.Answer(cmOK);
    {
      auto e = Make(std::nullopt, false);
      ASSERT_FALSE(e->Failed) << c.filter;
      const struct {
        const char* code;
        int32_t pieces;
        text::Amount value;
      } rows[] = {{"A1", 1, 1}, {"B2", 3, 3}, {"C3", 5, 5}, {"D4", 7, 7}, {"E5", 9, 9}};
      for (const auto& row : rows) {
        Set(row.code, row.pieces, row.value, 0);
        // A row that the filter leaves out still returns true; false is kept for a list that has
        // to stop.
        EXPECT_TRUE(e->WriteRow());
      }
      e->Done();
    }
    std::string kept;
    for (const auto& line : Lines(root / "Stoc.txt")) {
      // Takes the character after the left border, the first letter of the code. BeginList is not
      // called in this test, so no header line "Cod" adds a C of its own.
      if (line.rfind("│", 0) == 0) kept += line.substr(std::string("│").size(), 1);
    }
    EXPECT_EQ(kept, c.kept) << c.filter;
    // Otherwise this filter would also apply in the next case, which may use another column.
    columns[c.record].Filter.clear();
  }
}

TEST_F(ListFilesTest, MissingFilesAreSaidAndTheListIsRefusedOrDefaulted) {
  ui.Answer(cmOK);
  {
    ListEngine e("Lipsa", {&code}, std::nullopt, "t", "Lipsa.txt", false);
    EXPECT_TRUE(e.Failed);
  }
  ASSERT_EQ(ui.messages().size(), 1u) << "the characteristics are not asked for a list without columns";
  EXPECT_EQ(ui.messages()[0].text, "*** COLOANE\rNu pot deschide descriptor lista:\r\x03" + SuiteRoot +
                                       "CONFIG.LST\\ColLipsa.dat");

  // Now only the characteristics are missing. That is not fatal: the list goes on with defaults,
  // its title being the text passed by the caller.
  WriteFile(root / "CONFIG.LST" / "ColStoc.dat", EncodeColumnFile(columns));
  ui.Answer(cmOK);
  ListEngine e("Stoc", {&code, &hidden, &pieces, &value, &price}, MakePrintBlock("F", "A", "", ""), "magazie",
               "Stoc.txt", false);
  EXPECT_FALSE(e.Failed);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].text, "*** CONSTANTE\rNu pot deschide descriptor lista:\r\x03" + SuiteRoot +
                                       "CONFIG.LST\\ConStoc.dat");
  EXPECT_EQ(e.ListTitle, "magazie");
  EXPECT_EQ(e.DecimalCount, 0);
  EXPECT_EQ(e.LinesPerPage, 40);
  EXPECT_EQ(e.StartCodes, "\x1B" "2\x0F");
  Set("A1", 1, 2.5L, 0);
  e.WriteRow();
  e.Done();
  EXPECT_EQ(Lines(root / "Stoc.txt"), std::vector<std::string>{"│A1   │   1│       3║     0║"})
      << "no left margin; 2.5 at no decimals is 3 (ties away), the price 0";

  // A file that exists but does not hold valid records gets a message of its own and the list is
  // refused.
  WriteFile(root / "CONFIG.LST" / "ColStoc.dat", std::string(438, '\0'));
  ui.Answer(cmOK);
  ListEngine bad("Stoc", {&code, &hidden, &pieces, &value, &price}, std::nullopt, "magazie", "Stoc.txt", false);
  EXPECT_TRUE(bad.Failed);
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(ui.messages()[2].text, "Format incorect al fisierului \r" + SuiteRoot + "CONFIG.LST\\ColStoc.dat");
}

}  // namespace
