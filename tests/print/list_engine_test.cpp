// The list engine on a small stock list of its own, set up in memory: four printed columns
// (text label, whole numbers with a total, extended amounts with a marked total, six-byte
// prices marked without total) and a hidden one. Whole pages in print mode with carried
// totals and in screen mode, the total levels, the rules, the cells of every type, the two
// rounding rules, amounts the list holds exactly, both number formats, and the lists that
// are refused.
#include "print/list_engine.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/working_period.h"
#include "platform/dos/clock.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "platform/term/headless_back_end.h"
#include "platform/text/cp437.h"
#include "platform/text/real48.h"
#include "platform/tv/application.h"
#include "platform/tv/keys.h"
#include "support/list_file_text.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

using namespace brolaj;
using testing_support::ReadFile;
using testing_support::ScriptedUserInterface;
using testing_support::TempDir;

using testing_support::Cp;
using testing_support::Lines;

// Headers are typed in UTF-8 and stored in the program's code page. The flag Active is reversed: 0
// for a printed column, 1 for a hidden one.
ColumnRecord Column(const char* type, uint8_t width, uint8_t kind, std::vector<std::string> headers,
                    bool printed = true) {
  ColumnRecord c;
  c.DataType = type;
  c.ColumnWidth = width;
  c.TotalKind = kind;
  for (size_t i = 0; i < headers.size(); ++i) c.Header[i] = Cp(headers[i]);
  c.Active = printed ? 0 : 1;
  return c;
}

// The stock list: its setup and the variables behind its five column records.
struct StockList {
  // Supplies in memory what the engine would otherwise read from files. The two file names are
  // still needed, because the messages about a refused list quote them.
  StockList() {
    setup.ColumnFile = "CONFIG.LST\\ColStoc.dat";
    setup.SettingsFile = "CONFIG.LST\\ConStoc.dat";
    // Marks the columns as present.
    setup.ColumnsRead = true;
    // Printed widths are 5, 4, 8 and 6; with five vertical lines the table is 28 wide. A header of
    // "│═" fills its cell with ═.
    setup.Columns = {Column("s", 5, 2, {"│Cod", "│"}), Column("i", 3, 1, {"│Ascuns"}, false),
                     Column("l", 4, 1, {"│Buc"}), Column("e", 8, 3, {"│Valoare", "│lei"}),
                     Column("r", 6, 4, {"│Pret", "│═"})};
    ListCharacteristics page;
    page.Condensed = 1;  // not condensed
    page.DecimalCount = 2;
    page.Offset = 1;
    page.SettingsTitle = "Stoc";
    page.SignaturePieces = {"Sef: ___"};
    setup.Page = page;
    // Visible letters are used as printer codes so that their order can be read in the output:
    // every page starts with "P6NQ", made of codes 19, 3, 5 and 10. Code 1 is the form feed after
    // the signatures and code 24 the page length.
    setup.PrinterCodes[1] = "\f";
    setup.PrinterCodes[3] = "6";
    setup.PrinterCodes[5] = "N";
    setup.PrinterCodes[10] = "Q";
    setup.PrinterCodes[19] = "P";
    setup.PrinterCodes[24] = "16";
  }
  // One pointer for each record, in the same order and of the type its letter names. The engine
  // reads through them at every row, so the StockList must outlive the engine.
  std::vector<ListValue> Values() { return {&code, &hidden, &pieces, &value, &price}; }
  // Leaves the hidden value alone; no expected row contains it.
  void Set(const char* c, int32_t n, text::Amount v, long double p) {
    code = c;
    pieces = n;
    value = v;
    price.value = p;
  }

  ListSetup setup;
  std::string code;
  int16_t hidden = 99;
  int32_t pieces = 0;
  text::Amount value = 0;
  Real48 price;
};

class ListEngineTest : public ::testing::Test {
 protected:
  // The clock stands at 5 March 1998, 09:07, which the page lines print. Its installer is declared
  // after it, because members are initialised in the order of declaration.
  ListEngineTest() : clock(dos::DateTime{.year = 1998, .month = 3, .day = 5, .hour = 9, .minute = 7}), use(clock) {
    CurrentMonth = 3;
    CurrentYear = 1998;
  }
  std::string Out() const { return (dir / "Stoc.txt").string(); }
  // The setup is handed over here, so a test makes its changes to it first. The carry flag asks
  // for totals carried from page to page.
  std::unique_ptr<ListEngine> Make(std::optional<PrintBlock> block, bool carry) {
    return std::make_unique<ListEngine>(stock.setup, stock.Values(), block, "magazie", Out(), carry);
  }
  // The body every page test writes.
  void Body(ListEngine& e) {
    // The assertions below leave only this helper when they fail, not the test that called it.
    e.BeginList();
    // The values cover both rounding rules. Extended amounts round ties away from zero, so 10.125
    // is 10.13 and -0.625 is -0.63; six-byte prices round them to even, so 2.125 is 2.12 and 0.375
    // is 0.38. The -0.004 that follows must show as 0.00 without a minus sign.
    stock.Set("A1", 3, 10.125L, 2.125L);
    ASSERT_TRUE(e.WriteRow());
    stock.Set("B2", 1200, -0.004L, 0.375L);
    ASSERT_TRUE(e.WriteRow());
    stock.Set("C3", -5, -0.625L, 0.625L);
    ASSERT_TRUE(e.WriteRow());
    stock.Set("D4", 7, 100, 1.5L);
    ASSERT_TRUE(e.WriteRow());
    e.WriteLine(e.RowSeparator());
    e.WriteLine(e.TextRow("Grupa 2"));
    stock.Set("E5", 0, 0.5L, 0);
    ASSERT_TRUE(e.WriteRow());
    e.WriteLine(e.TotalLine(false, "Total", 1));
    e.WriteLine(e.TotalRule());
    // Gives an empty text, as a single level-1 total would only be repeated, and the expected
    // pages have no line for it. The general total is forced by its first argument.
    e.WriteLine(e.TotalLine(false, "Grupa", 2));
    e.WriteLine(e.TotalLine(true, "General", 4));
    e.WriteLine(e.TableBottom());
    e.Done();
  }

  TempDir dir;
  dos::ManualClock clock;
  dos::ScopedClock use;
  StockList stock;
  ScriptedUserInterface ui;
};

// The header of a printed page, each line shifted by the offset of 1. The numbered line counts
// printed columns, so the hidden one leaves no gap.
const std::vector<std::string> kHeader = {
    " ╒═════╤════╤════════╤══════╕",
    " │Cod  │Buc │Valoare │Pret  │",
    " │          │lei     │══════│",
    " ├─────┼────┼────────║──────┤",
    " │  1  │  2 │    3   ║   4  │",
    " ├─────┴────┴────────║──────┤",
};

// Strings the parts together in the order given, so that the header can be repeated for each page.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(ListEngineTest, PrintModePagesWithHeadersPageLinesAndCarriedTotals) {
  auto e = Make(MakePrintBlock("FIRMA SRL", "Str. Mare 1", "J40/1/1998", "R123"), true);
  ASSERT_FALSE(e->Failed);
  // 5 + 4 + 8 + 6 characters and five vertical lines.
  EXPECT_EQ(e->ListWidth, 28);
  EXPECT_EQ(e->LinesPerPage, 16);
  Body(*e);
  // The carried line on page 1 sums the rounded amounts shown: 3 + 1200 - 5 + 7 = 1205 pieces and
  // 10.13 + 0.00 - 0.63 + 100.00 = 109.50. The same figures open page 2. Labels are cut to the
  // five characters of the first column, and the prices have no total.
  const std::vector<std::string> expected = Join({
      {" P6NQ", " FIRMA SRL    Str. Mare 1", " J40/1/1998 Cod fiscal:R123", "    Stoc-magazie: Mar 1998",
       "       pag.1/05.03.1998/09:07"},
      kHeader,
      {" │A1   │   3│   10.13║  2.12║", " │B2   │1200│    0.00║  0.38║", " │C3   │  -5│   -0.63║  0.62║",
       " │D4   │   7│  100.00║  1.50║",
       // page full: the carried totals, the closing line, the continuation and the signatures
       " ├─────┼────┼────────║──────┤", " │de re│1205│  109.50║      ║", " ╘═════╧════╧════════PRAVON═╛",
       " Continuare pe pagina urmatoare »", " Sef: ___\f",
       // page 2: the heading, not centred as on page 1, and the full header
       " P6NQ", " Stoc-magazie: Mar 1998", "       pag.2/05.03.1998/09:07"},
      kHeader,
      {" │Repor│1205│  109.50║      ║", " ├─────┼────┼────────║──────┤",
       // the separator asked right after it does not repeat it
       " │ Grupa 2                  │", " │E5   │   0│    0.50║  0.00║", " │Total│1205│  110.00║      ║",
       " ╞═════╪════╪════════║══════╡",
       // page 3: no separator before "de reportat:", a rule was the last line
       " │de re│1205│  110.00║      ║", " ╘═════╧════╧════════PRAVON═╛", " Continuare pe pagina urmatoare »",
       " Sef: ___\f", " P6NQ", " Stoc-magazie: Mar 1998", "       pag.3/05.03.1998/09:07"},
      kHeader,
      {" │Repor│1205│  110.00║      ║", " ├─────┼────┼────────║──────┤",
       // the level-2 total of a single level-1 total is not repeated
       " │Gener│1205│  110.00║      ║", " ╘═════╧════╧════════PRAVON═╛", " Sef: ___"},
  });
  EXPECT_EQ(Lines(dir / "Stoc.txt"), expected);
  EXPECT_EQ(e->PageNo, 3);
  // The counter starts at 1 and holds the number of the next row, so five rows leave it at 6.
  EXPECT_EQ(e->RowNumber, 6);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ListEngineTest, ScreenModeWritesTheHeaderOnceAndDottedPageLines) {
  auto e = Make(std::nullopt, false);
  ASSERT_FALSE(e->Failed);
  // The window hint and the fixed area are set as soon as the engine exists; the period joins the
  // hint while the list is being written. The fixed rows are two header lines and their rule; the
  // 7 fixed columns are the first column's five characters with a border on each side.
  EXPECT_EQ(ReportWindowHint, "Stoc-magazie");
  EXPECT_EQ(ReportFixedRows, 3);
  EXPECT_EQ(ReportFixedColumns, 7);
  Body(*e);
  EXPECT_EQ(ReportWindowHint, "Stoc-magazie: Mar 1998");
  const std::vector<std::string> expected = {
      "│Cod  │Buc │Valoare │Pret  │",
      "│          │lei     │══════│",
      "├─────┴────┴────────║──────┤",
      "│A1   │   3│   10.13║  2.12║",
      "│B2   │1200│    0.00║  0.38║",
      "│C3   │  -5│   -0.63║  0.62║",
      "│D4   │   7│  100.00║  1.50║",
      "├─────┼────┼────────║──────┤",
      "│ Grupa 2                  │",
      "** pag.2/05.03.1998/09:07···",
      "│E5   │   0│    0.50║  0.00║",
      "│Total│1205│  110.00║      ║",
      "╞═════╪════╪════════║══════╡",
      "│Gener│1205│  110.00║      ║",
      "╘═════╧════╧════════PRAVON═╛",
      "Sef: ___",
  };
  EXPECT_EQ(Lines(dir / "Stoc.txt"), expected);
}


// A page mark is no rule. If it counted as one, the separator due after the last group would be
// lost at the top of the new page.
TEST_F(ListEngineTest, AScreenPageMarkAmongLinesAfterARowLeavesItsSeparatorDue) {
  auto e = Make(std::nullopt, false);
  e->BeginList();
  for (const char* code : {"A1", "B2", "C3", "D4"}) {
    stock.Set(code, 1, 1, 1);
    ASSERT_TRUE(e->WriteRow());
  }
  // Two lines that are not rows (as the balance's analytic lines) fill page 1: the page mark
  // follows them, and the separator that belongs after D4 and its lines is still written.
  e->WriteLine(Cp("│ D41 │   1│    1.00║  1.00║"));
  e->WriteLine(Cp("│ D42 │   0│    0.00║  0.00║"));
  // The mark is already written at this point, before any separator has been asked for.
  ASSERT_EQ(e->PageNo, 2);
  // The first call still yields a separator, the second an empty text that adds no line.
  e->WriteLine(e->RowSeparator());
  e->WriteLine(e->RowSeparator());  // once
  e->WriteLine(e->TableBottom());
  e->Done();
  const std::vector<std::string> expected = {
      "│Cod  │Buc │Valoare │Pret  │",
      "│          │lei     │══════│",
      "├─────┴────┴────────║──────┤",
      "│A1   │   1│    1.00║  1.00║",
      "│B2   │   1│    1.00║  1.00║",
      "│C3   │   1│    1.00║  1.00║",
      "│D4   │   1│    1.00║  1.00║",
      "│ D41 │   1│    1.00║  1.00║",
      "│ D42 │   0│    0.00║  0.00║",
      "** pag.2/05.03.1998/09:07···",
      "├─────┼────┼────────║──────┤",
      "╘═════╧════╧════════PRAVON═╛",
      "Sef: ___",
  };
  EXPECT_EQ(Lines(dir / "Stoc.txt"), expected);
}

// A progress window whose Esc comes at the steps a test chooses.
class ScriptedProgress : public ListProgress {
 public:
  // The counter is a reference to the list's own, so the test can read it although the engine owns
  // the window.
  explicit ScriptedProgress(std::vector<bool> answers, int& steps) : answers_(std::move(answers)), steps_(steps) {}
  // Returns false for Esc. The count after adding picks the answer, so the first step of 1 takes
  // answer 0; past the end of the script it is true. A step of 0 before any other also gives true,
  // since -1 converted to size_t is larger than any script.
  bool Step(int32_t amount) override {
    steps_ += amount;
    return size_t(steps_ - 1) < answers_.size() ? answers_[size_t(steps_ - 1)] : true;
  }

 private:
  std::vector<bool> answers_;
  int& steps_;
};

// Replaces the progress window by the scripted one and records what the engine asks for. Calls
// made in the base constructor would not reach these overrides, so the test opens the progress
// window itself once the object is complete.
class ProgressList : public ListEngine {
 public:
  ProgressList(StockList& stock, const std::string& out, std::vector<bool> answers)
      : ListEngine(stock.setup, stock.Values(), std::nullopt, "magazie", out, false), answers_(std::move(answers)) {}
  // Becomes the total passed to NewProgress.
  int32_t ItemCount() override { return 10; }
  std::unique_ptr<ListProgress> NewProgress(const std::string& title, int32_t total) override {
    title_ = title;
    total_ = total;
    return std::make_unique<ScriptedProgress>(answers_, steps);
  }
  std::string title_;
  int32_t total_ = 0;
  int steps = 0;

 private:
  std::vector<bool> answers_;
};

// Each total level counts the lines of the level below it, and a total over a single one is left
// out unless forced. Taking a total clears the levels up to its own and leaves the higher ones, as
// the figures of column 2 show step by step.
TEST_F(ListEngineTest, TotalLevelsCountWhatWasWrittenBelowThem) {
  stock.setup.Page->SignaturePieces.clear();
  auto e = Make(std::nullopt, false);
  e->Title = "lot";
  stock.Set("A", 1, 1, 0);
  e->WriteRow();
  EXPECT_EQ(text::Cp437ToUtf8(e->TotalLine(false, "T1", 1)), "") << "a single row is not repeated";
  EXPECT_EQ(e->Counts[0], 0);
  // Arguments are the record index and the level: the pieces at level 1 are back to 0, while level
  // 2 still holds the 1 of row A.
  EXPECT_EQ(e->FormatTotal(2, 1), "   0") << "levels 1 to 1 cleared";
  EXPECT_EQ(e->FormatTotal(2, 2), "   1");
  stock.Set("B", 2, 2, 0);
  e->WriteRow();
  // Writes the same variables a second time, so level 1 reaches 2 + 2 = 4 and level 2 reaches 1 +
  // 4 = 5.
  e->WriteRow();
  // The label is the text, a blank and the Title "lot", cut to five characters.
  EXPECT_EQ(text::Cp437ToUtf8(e->TotalLine(false, "T1", 1)), "│T1 lo│   4│    4.00║      ║");
  EXPECT_EQ(e->Counts[1], 1);
  EXPECT_EQ(text::Cp437ToUtf8(e->TotalLine(false, "T2", 2)), "") << "one level-1 total below";
  // Even a total that is left out clears its level, yet level 3 keeps the 5.
  EXPECT_EQ(e->FormatTotal(2, 2), "   0");
  EXPECT_EQ(e->FormatTotal(2, 3), "   5");
  EXPECT_EQ(e->Counts[2], 0) << "an empty total line is not counted";
  // Forced by the first argument, although no level-2 total was counted below it.
  EXPECT_EQ(text::Cp437ToUtf8(e->TotalLine(true, "T3", 3)), "│T3 lo│   5│    5.00║      ║");
  EXPECT_EQ(e->Counts[3], 1);
  EXPECT_EQ(e->TotalValue(3, 4), 5.0L);
  // TotalText only reads, so asking twice gives the same text, unlike TotalLine.
  EXPECT_EQ(text::Cp437ToUtf8(e->TotalText("X", 4)), "│X    │   5│    5.00║      ║") << "no side effects";
  EXPECT_EQ(text::Cp437ToUtf8(e->TotalText("X", 4)), "│X    │   5│    5.00║      ║");
  // Level 5 is past the last level and is an error in the calling code, not a condition reported
  // to the user.
  EXPECT_THROW(e->TotalLine(true, "T", 5), std::logic_error);
}

// Building a rule is what marks it as done, not writing it: nothing is written before the later
// calls come back empty. A caller must therefore write each rule it asks for.
TEST_F(ListEngineTest, SuppressibleRulesNeverFollowEachOther) {
  auto e = Make(std::nullopt, false);
  // Clears the mark so that the first rule is given.
  e->RulePending = 0;
  EXPECT_FALSE(e->RowSeparator().empty());
  EXPECT_TRUE(e->TotalRule().empty());
  EXPECT_TRUE(e->ColumnCloseRule().empty());
  EXPECT_TRUE(e->ColumnOpenRule().empty());
  EXPECT_TRUE(e->PlainRule().empty());
  EXPECT_FALSE(e->TableTop().empty()) << "the top and bottoms are always built";
  std::string plain;
  // 19 is the run from the left border up to the marked column: 5 + 1 + 4 + 1 + 8. With the
  // border, the six letters, one more ═ and the corner this makes 28.
  for (int i = 0; i < 19; ++i) plain += "═";
  EXPECT_EQ(text::Cp437ToUtf8(e->PlainBottom()), "╘" + plain + "PRAVON═╛") << "the word covers the ║";
  // An ordinary line in between allows a rule again; the total line further down does the same.
  e->WriteLine(e->TextRow("x"));
  EXPECT_EQ(text::Cp437ToUtf8(e->ColumnOpenRule()), "├─────┬────┬────────║──────┤");
  e->WriteLine(e->TotalLine(true, "T", 1));
  std::string dashes;
  for (int i = 0; i < 19; ++i) dashes += "─";
  EXPECT_EQ(text::Cp437ToUtf8(e->PlainRule()), "├" + dashes + "║──────┤");
}

// Runs one wide row through all the column types, then a zero row with the totals switched off.
TEST_F(ListEngineTest, CellsOfEveryTypeWithAndWithoutTotals) {
  stock.setup.Columns.push_back(Column("b", 3, 0, {"│B"}));
  stock.setup.Columns.push_back(Column("w", 6, 1, {"│W"}));
  stock.setup.ThousandsDelimiters = true;
  uint8_t byte = 200;
  uint16_t word = 65535;
  // The two new pointers are appended in the same order as the two new records, which keeps values
  // and records in step.
  auto values = stock.Values();
  values.push_back(&byte);
  values.push_back(&word);
  ListEngine e(stock.setup, values, std::nullopt, "magazie", Out(), false);
  ASSERT_FALSE(e.Failed);
  stock.Set("Lung de tot", 12345, 1234567.891L, 1000);
  EXPECT_EQ(e.ColumnText(1), "Lung ") << "texts are cut to the width";
  EXPECT_EQ(e.ColumnText(2), "12.345") << "numbers never are";
  EXPECT_EQ(e.ColumnText(3), "1.234.567,89");
  EXPECT_EQ(e.ColumnText(4), "1.000,00");
  EXPECT_EQ(e.ColumnText(5), "200") << "bytes stay without delimiters";
  EXPECT_EQ(e.ColumnText(6), "65.535");
  EXPECT_TRUE(e.WriteRow());
  // The byte column has kind 0 and the price kind 4, so their total cells are blank. Totals of
  // wide values push the line out just as the row does.
  EXPECT_EQ(text::Cp437ToUtf8(e.TotalText("t", 1)), "│t    │12.345│1.234.567,89║      ║   │65.535│");
  EXPECT_EQ(stock.value, 1234567.89L) << "the rounded value is stored back";

  // Without totals a zero is shown as blank. Only a true zero counts: -0.001 is still a value and
  // appears as 0,00.
  e.Totals = false;
  stock.Set("Z", 0, 0, 0);
  byte = 0;
  word = 0;
  EXPECT_EQ(e.ColumnText(2), "");
  EXPECT_EQ(e.ColumnText(3), "        ");
  stock.value = -0.001L;
  EXPECT_EQ(e.ColumnText(3), "    0,00") << "no minus sign on a value that rounds to zero";
  stock.value = 0;
  EXPECT_TRUE(e.WriteRow());
  // The number stays at the 2 reached after the first row.
  EXPECT_EQ(e.RowNumber, 2) << "rows without totals are not numbered";
  EXPECT_EQ(text::Cp437ToUtf8(e.TotalText("t", 1)), "│t    │12.345│1.234.567,89║      ║   │65.535│")
      << "nothing added";
  e.Done();
  const auto lines = Lines(dir / "Stoc.txt");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "│Lung │12.345│1.234.567,89║1.000,00║200│65.535│") << "a wide value makes the row longer";
  EXPECT_EQ(lines[1], "│Z    │    │        ║      ║   │      │");
}

// 0.34 has no exact binary form, so adding it 120000 times in floating point could drift. Counted
// in hundredths, 123456789012.34 × 120000 gives exactly 14814814681480800.00.
TEST_F(ListEngineTest, AddRowSumsWithoutWritingAndTotalsStayExact) {
  stock.setup.Page->SignaturePieces.clear();
  auto e = Make(std::nullopt, false);
  stock.Set("x", 1, 123456789012.34L, 0);
  for (int i = 0; i < 120000; ++i) e->AddRow();
  EXPECT_EQ(e->FormatTotal(3, 4), "14814814681480800.00");
  EXPECT_EQ(e->FormatTotal(2, 1), "120000");
  EXPECT_EQ(e->Counts[0], 0);
  EXPECT_EQ(e->RowNumber, 1);
  // AddRow writes nothing and the signatures were cleared, so the file ends up empty.
  e->Done();
  EXPECT_EQ(ReadFile(dir / "Stoc.txt"), "");
}

TEST_F(ListEngineTest, ExactAmountsAreShownAndTotalledAsTheyStand) {
  stock.setup.Page->SignaturePieces.clear();
  // Just wide enough for 1000000000000000000.01: 19 digits, the point and two decimals.
  stock.setup.Columns[3].ColumnWidth = 22;
  ExactAmount exact;
  auto values = stock.Values();
  values[3] = &exact;
  ListEngine e(stock.setup, values, std::nullopt, "magazie", Out(), false);
  ASSERT_FALSE(e.Failed);
  stock.Set("A", 1, 0, 0);
  // 1000000000000000000.01: no 80-bit value holds it (they are 1/16 apart there).
  const Scaled large = Scaled(10'000'000'000'000'000'000ULL) * 10 + 1;
  // The units and the 80-bit value differ on purpose: the cell must come from the units.
  exact = {large, 1e18L};
  EXPECT_EQ(e.ColumnText(3), "1000000000000000000.01");
  EXPECT_TRUE(e.WriteRow());
  exact = {Scaled(-2), -0.02L};
  EXPECT_TRUE(e.WriteRow());
  EXPECT_EQ(exact.value, -0.02L) << "nothing stored back";
  // 10^20 + 1 - 2 hundredths. The later 10.125 adds 1013 more, which gives the ...10.12 checked
  // below.
  EXPECT_EQ(e.ExactTotal(3, 1), large - 2);
  // Without units the value is rounded and stored back, as an extended variable is.
  exact = {std::nullopt, 10.125L};
  EXPECT_TRUE(e.WriteRow());
  EXPECT_EQ(exact.value, 10.13L);
  EXPECT_EQ(e.FormatTotal(3, 4), "1000000000000000010.12");
  e.Done();
  EXPECT_EQ(Lines(dir / "Stoc.txt")[0], "│A    │   1│1000000000000000000.01║  0.00║");

  // The filters compare the 80-bit value.
  stock.setup.Columns[3].Filter = ">5";
  ui.Answer(cmOK);
  ListEngine filtered(stock.setup, values, std::nullopt, "magazie", Out(), false);
  exact = {Scaled(1000), 10.0L};
  EXPECT_TRUE(filtered.RowAccepted());
  exact = {Scaled(300), 3.0L};
  EXPECT_FALSE(filtered.RowAccepted());
}

// The script lets the first row pass and presses Esc at the second and third, so the question
// comes twice.
TEST_F(ListEngineTest, EscDuringRowsAsksAbandon) {
  stock.setup.Page->SignaturePieces.clear();
  ProgressList e(stock, Out(), {true, false, false});
  e.OpenProgress();
  e.OpenProgress();
  EXPECT_EQ(e.title_, "Asteapta...Creez Stoc-magazie");
  EXPECT_EQ(e.total_, 10);
  // Answers are used in order: No for the second row, Yes for the third.
  ui.Answer(cmNo).Answer(cmYes);
  stock.Set("A", 1, 1, 1);
  EXPECT_TRUE(e.WriteRow());
  EXPECT_TRUE(e.WriteRow()) << "\"Nu\" goes on with the row";
  EXPECT_FALSE(e.WriteRow()) << "\"Da\" stops";
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text, "\x03" "Abandon ?");
  EXPECT_EQ(ui.messages()[0].flags, 0x0300);
  EXPECT_EQ(e.steps, 3);
  // The abandoned third row has not been added to the total.
  EXPECT_EQ(e.FormatTotal(2, 1), "   2");
}

// One value of 6 × 10^19 is below the limit of 10^20 and is accepted. The second equal row is
// refused for its total, 1.2 × 10^20, not for its own value.
TEST_F(ListEngineTest, ValuesOrTotalsBeyondTheExactRangeStopTheList) {
  stock.setup.Page->DecimalCount = 18;
  stock.setup.Page->SignaturePieces.clear();
  auto e = Make(std::nullopt, false);
  ASSERT_FALSE(e->Failed);
  ui.Answer(cmOK);
  stock.Set("A", 1, 6e19L, 0);
  EXPECT_TRUE(e->WriteRow());
  EXPECT_FALSE(e->WriteRow()) << "1.2e20 at 18 decimals";
  EXPECT_TRUE(e->Failed);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find("10^20"), std::string::npos) << ui.messages()[0].text;
  e->Done();
  EXPECT_EQ(Lines(dir / "Stoc.txt").size(), 1u) << "the first row stays in the file";
}

// Each case spoils a good list in one way. The list must then say so once, name the column file,
// accept no row and write nothing.
TEST_F(ListEngineTest, RefusedListsSayWhyAndNameTheColumnFile) {
  struct Case {
    const char* name;
    std::function<void(StockList&)> change;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"more records than values", [](StockList& s) { s.setup.Columns.push_back(Column("s", 1, 0, {})); },
       "6 coloane, lista da 5 valori"},
      {"31 printed columns",
       [](StockList& s) {
         // Cuts the list to one record, then fills it with text columns up to one more than the
         // limit of 30.
         s.setup.Columns.resize(1);
         s.setup.Columns.resize(31, Column("s", 1, 0, {}));
       },
       "Cel mult 30 coloane"},
      {"a type that differs from the value's", [](StockList& s) { s.setup.Columns[2].DataType = "e"; },
       "Coloana 2 are tipul \"e\""},
      {"an unknown type", [](StockList& s) { s.setup.Columns[0].DataType = "x"; }, "tipul necunoscut \"x\""},
      {"an unknown total kind", [](StockList& s) { s.setup.Columns[0].TotalKind = 5; }, "total necunoscut 5"},
      {"no printed column",
       [](StockList& s) {
         for (auto& c : s.setup.Columns) c.Active = 1;
       },
       "Nici o coloana"},
      {"a table 255 wide", [](StockList& s) { s.setup.Columns[0].ColumnWidth = 232; }, "cu 1 coloane"},
  };
  for (const auto& c : cases) {
    StockList s;
    c.change(s);
    // Sized before any address is taken, because a growing vector would move the strings and leave
    // the pointers dangling.
    std::vector<std::string> texts(s.setup.Columns.size());
    auto values = s.Values();
    // This case needs 31 text values, or the list would be refused for the number of values before
    // the column limit is tried.
    if (s.setup.Columns.size() == 31) {
      values.clear();
      for (auto& t : texts) values.push_back(&t);
    }
    // A new message recorder for each case, so that the count starts from none.
    ScriptedUserInterface local;
    local.Answer(cmOK);
    ListEngine e(s.setup, values, std::nullopt, "magazie", Out(), false);
    EXPECT_TRUE(e.Failed) << c.name;
    ASSERT_EQ(local.messages().size(), 1u) << c.name;
    EXPECT_NE(local.messages()[0].text.find(c.says), std::string::npos) << c.name << ": " << local.messages()[0].text;
    EXPECT_NE(local.messages()[0].text.find("CONFIG.LST\\ColStoc.dat"), std::string::npos) << c.name;
    EXPECT_FALSE(e.WriteRow());
    e.Done();
    EXPECT_EQ(ReadFile(dir / "Stoc.txt"), "") << c.name;
  }
  StockList s;
  // 231 + 4 + 8 + 6 and five lines make 254. The case above with 232 makes 255 and is one column
  // too many.
  s.setup.Columns[0].ColumnWidth = 231;  // 254 wide: still taken
  ListEngine e(s.setup, s.Values(), std::nullopt, "magazie", Out(), false);
  EXPECT_FALSE(e.Failed);
  EXPECT_EQ(e.ListWidth, 254);
}

// The decimals come from the characteristics, so the message names their file and not the column
// file.
TEST_F(ListEngineTest, DecimalsBeyondEighteenAreRefused) {
  stock.setup.Page->DecimalCount = 19;
  ui.Answer(cmOK);
  auto e = Make(std::nullopt, false);
  EXPECT_TRUE(e->Failed);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find("ConStoc.dat"), std::string::npos);
}

// Lengths with no room for the header and some rows are reported and replaced by 60; 255 is
// accepted as it is.
TEST_F(ListEngineTest, ShortPagesFallBackToTheDefaultLength) {
  for (const char* lines : {"0", "14", "-3", "255"}) {
    StockList s;
    s.setup.PrinterCodes[24] = lines;
    ScriptedUserInterface local;
    // An answer is queued only where a message is expected.
    if (std::string(lines) != "255") local.Answer(cmOK);
    ListEngine e(s.setup, s.Values(), MakePrintBlock("F", "A", "", ""), "magazie", Out(), true);
    EXPECT_FALSE(e.Failed);
    // 1 start line, 2 block lines, heading, page line, top, 2 header lines, 3 rules; 2 reserved
    EXPECT_EQ(e.LinesPerPage, std::string(lines) == "255" ? 255 : 60) << lines;
    EXPECT_EQ(local.messages().size(), std::string(lines) == "255" ? 0u : 1u) << lines;
  }
  StockList s;
  s.setup.PrinterCodes[24] = "15";
  // At this setting the length is converted from 6 to 8 lines per inch.
  s.setup.Page->LinesPerInch = 1;  // 15 × 8 / 6 = 20 lines
  ListEngine e(s.setup, s.Values(), MakePrintBlock("F", "A", "", ""), "magazie", Out(), true);
  EXPECT_EQ(e.LinesPerPage, 20);
}

TEST_F(ListEngineTest, OffsetIsKeptWithinALineOf255) {
  // 250 + 28 is beyond 255, so the offset is reduced to 255 - 28 = 227, with a message.
  stock.setup.Page->Offset = 250;
  ui.Answer(cmOK);
  auto e = Make(MakePrintBlock("F", "A", "", ""), false);
  ASSERT_EQ(ui.messages().size(), 1u);
  e->BeginList();
  e->Done();
  const auto lines = Lines(dir / "Stoc.txt");
  ASSERT_GE(lines.size(), 6u);
  // The sixth line is the table's top, after the start codes, two block lines, the heading and the
  // page line.
  EXPECT_EQ(lines[5], std::string(255 - 28, ' ') + "╒═════╤════╤════════╤══════╕");
}

TEST_F(ListEngineTest, CreateAndWriteErrorsAbandonTheListAndKeepTheProgram) {
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  dos::ScopedFileSystem useFaults(faults);
  // The output file cannot be created, so the constructor reports it and the list starts out
  // failed.
  faults.Inject({.operation = dos::Operation::kCreate, .error = dos::kAccessDenied, .pathPart = "Stoc.txt"});
  ui.Answer(cmOK);
  {
    auto e = Make(std::nullopt, false);
    EXPECT_TRUE(e->Failed);
    EXPECT_FALSE(e->WriteRow());
    e->Done();
  }
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find("Stoc.txt"), std::string::npos);

  // The second list can be created, but the disk fills up while it is written.
  faults.SetSpaceLeft(100000);
  ui.Answer(cmOK);
  auto e = Make(std::nullopt, false);
  ASSERT_FALSE(e->Failed);
  stock.Set("A", 1, 1, 1);
  // The bound ends the loop even if the failure is not noticed. At 28 characters a row, 100000
  // bytes hold fewer than 3600 rows, so a correct engine stops long before it.
  int written = 0;
  while (e->WriteRow() && written < 100000) ++written;
  EXPECT_TRUE(e->Failed);
  EXPECT_LT(written, 100000);
  e->Done();
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_NE(ui.messages()[1].text.find("Eroare la scrierea"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "Stoc.txt").size(), 100000u) << "what fitted stays";
}

// Overrides only the item count, so the engine's own progress window is used, unlike in
// ProgressList.
class DesktopList : public ListEngine {
 public:
  DesktopList(StockList& stock, const std::string& out)
      : ListEngine(stock.setup, stock.Values(), std::nullopt, "magazie", out, false) {}
  int32_t ItemCount() override { return 4; }
};

TEST_F(ListEngineTest, TheProgressWindowStandsOnTheDesktopWhileTheListIsWritten) {
  term::HeadlessBackEnd screen(80, 25);
  tv::TApplication app(screen);
  app.Init();
  stock.setup.Page->SignaturePieces.clear();
  {
    DesktopList e(stock, Out());
    e.OpenProgress();
    app.Redraw();
    EXPECT_TRUE(screen.Contains("Asteapta...Creez Stoc-magazie"));
    stock.Set("A", 1, 1, 1);
    // Both keys wait in the queue: the first row takes the Enter and goes on without a question,
    // the second takes the Esc and asks.
    screen.Key(tv::kbEnter).Key(tv::kbEsc).Wait(1000);
    EXPECT_TRUE(e.WriteRow()) << "another key is swallowed";
    ui.Answer(cmYes);
    EXPECT_FALSE(e.WriteRow());
    EXPECT_EQ(ui.messages().size(), 1u);
    e.Done();
  }
  // The engine went out of scope with the block above, so the redraw must show a desktop without
  // the window.
  app.Redraw();
  EXPECT_FALSE(screen.Contains("Asteapta...Creez")) << "gone with the list";
}

TEST_F(ListEngineTest, RowsComposedForChosenLevelsOrAsTheyAre) {
  stock.setup.Page->SignaturePieces.clear();
  auto e = Make(std::nullopt, false);
  // 0.125 is a tie that separates the two rules: the text rule shows 0.13, the rounding of
  // six-byte reals gives 0.12.
  stock.Set("A", 2, 1.75L, 0.125L);
  EXPECT_EQ(text::Cp437ToUtf8(e->RowText()), "│A    │   2│    1.75║  0.13║")
      << "as they are: both shown by the text rule, nothing stored back";
  EXPECT_EQ(stock.price.value, 0.125L);
  // RowText has no effect on the totals or the variables.
  EXPECT_EQ(e->FormatTotal(2, 4), "   0");
  // The arguments are the first and last level to add to, so level 2 alone receives the 2 pieces;
  // levels 1 and 3 stay at 0.
  EXPECT_EQ(text::Cp437ToUtf8(e->ComposeRow(2, 2)), "│A    │   2│    1.75║  0.12║");
  // 0.12 is not exact in six bytes, so the expected value goes through the same encoding before
  // the comparison.
  EXPECT_EQ(stock.price.value, text::DecodeReal48(text::EncodeReal48(0.12L)->data()))
      << "the six-byte real rounded to even and stored back as the nearest six-byte real";
  EXPECT_EQ(e->FormatTotal(2, 2), "   2");
  EXPECT_EQ(e->FormatTotal(2, 1), "   0");
  EXPECT_EQ(e->FormatTotal(2, 3), "   0");
  EXPECT_EQ(e->Counts[0], 0) << "a composed row is no written row";
}

}  // namespace
