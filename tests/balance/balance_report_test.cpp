// The balance report on small consolidated balances made in memory, with the list "Bala" set
// up in memory: 14 columns (key, name, twelve amounts with totals). The expected figures are
// summed by hand: the line order and grouping, the final balance rule of the three sides,
// classes 8 and 9, the class and general totals, the analytics of both balance types,
// rounding, filters, the number format and the signatures of "Semnat.dat". Every line of
// random groups at 6 decimals, and of the demo group, adds up digit by digit as printed.
#include "balance/balance_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "app/stream_types.h"
#include "balance/class_lists.h"
#include "balance/consolidation_run.h"
#include "platform/text/cp437.h"
#include "print/list_progress.h"
#include "print/list_setup.h"
#include "suite/demo_suite.h"
#include "data/working_period.h"
#include "platform/dos/clock.h"
#include "platform/text/number_text.h"
#include "print/report_rows.h"
#include "print/scaled_amount.h"
#include "state/module_state.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

using namespace brolaj;
using testing_support::ReadFile;
using testing_support::ScriptedUserInterface;
using testing_support::TempDir;

using Six = std::array<long double, 6>;

// `amounts` holds three debit/credit pairs, the opening pair first; the other six figures of a
// report line are worked out from them. Account 401 with {0, 200, 0, 0, 300, 50} shows 300 and 50
// as cumulative, 300 and 250 as totals. `side` is 0 for a debit account, 1 for a credit account
// and 2 for one whose balance may fall on either side.
BalanceAccount Account(uint16_t number, Six amounts, uint16_t side = 0, const char* name = "") {
  BalanceAccount a;
  a.Number = number;
  a.Side = side;
  a.Name = name;
  for (size_t i = 0; i < 6; ++i) a.Amounts[i] = amounts[i];
  return a;
}

// `account` broken down into `analytics`.
template <typename... Parts>
BalanceAccount With(BalanceAccount account, Parts... analytics) {
  // Kind and Analytics are set together. The account's own amounts stay as the caller gave them
  // and are not summed from the parts, so a test can hold an account of zeros above an analytic
  // with figures. An analytic may itself come from a nested With, which gives a second level.
  account.Kind = 1;
  account.Analytics = NewAccountCollection();
  (account.Analytics->Append(std::move(analytics)), ...);
  return account;
}

// The accounts are appended from left to right, in the order given. With no arguments the comma
// fold does nothing and the result is an empty collection, which the empty balance test uses.
template <typename... Accounts>
std::unique_ptr<AccountCollection> Balance(Accounts... accounts) {
  auto balance = NewAccountCollection();
  (balance->Append(std::move(accounts)), ...);
  return balance;
}

ColumnRecord Column(const char* type, uint8_t width, uint8_t kind, const char* header) {
  ColumnRecord c;
  c.DataType = type;
  c.ColumnWidth = width;
  c.TotalKind = kind;
  c.Header[0] = header;
  return c;
}

ListSetup BalaSetup() {
  ListSetup setup;
  setup.ColumnFile = "CONFIG.LST\\ColBala.dat";
  setup.SettingsFile = "CONFIG.LST\\ConBala.dat";
  setup.ColumnsRead = true;
  // The header literals are split after the hex escape because C and D are hex digits too: written
  // as one literal, the escape would run on into the first letter of the word.
  setup.Columns = {Column("s", 20, tkTotalLabel, "\xB3" "Cont"), Column("s", 8, tkNoTotal, "\xB3" "Denumire")};
  // The twelve amounts take columns 2 to 13, so amount i is Columns[i + 2]. Messages and filter
  // notes count columns from 1, which makes the opening debit, Columns[2], their column 3.
  for (int i = 0; i < 12; ++i) setup.Columns.push_back(Column("e", 13, tkTotal, "\xB3" "Suma"));
  ListCharacteristics page;
  page.Condensed = 1;
  page.DecimalCount = 2;
  page.SettingsTitle = "Balanta";
  setup.Page = page;
  return setup;
}

// One line of the table: the cells of a row or a total (text cells without their trailing
// blanks, amount cells without their padding), or "-" for a separator, "=" for the rule under
// a total, "bottom" for the closing line.
struct Line {
  std::vector<std::string> cells;
  // For a row or a total this is the whole first cell with its leading blanks, so comparing kinds
  // also checks the indent: " 1011" is an analytic one level down, "  10127" one two levels down.
  std::string kind;
};

// Starts after the left border and closes a cell at each single or double bar, since marked
// columns end in a double one. Text after the last bar belongs to no cell and is dropped.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '\xB3' || line[i] == '\xBA') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    std::string& c = cells[i];
    // For a cell of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole cell
    // is erased.
    c.erase(c.find_last_not_of(' ') + 1);
    // Only the amounts lose their leading blanks. In the key cell they carry the level of the
    // analytic.
    if (i >= 2) c.erase(0, c.find_first_not_of(' '));
  }
  return cells;
}

class BalanceReportTest : public ::testing::Test {
 protected:
  // The fixed time makes the page headings predictable: these values print as "30.11.2026/08:00".
  // The month, the year and the class lists are globals, set again here for each test so that no
  // test depends on the one before.
  BalanceReportTest() : clock(dos::DateTime{.year = 2026, .month = 11, .day = 30, .hour = 8}), use(clock) {
    CurrentMonth = 11;
    CurrentYear = 2026;
    savedDataDir = DataDir;
    // The report's data directory becomes the temporary one, so a "Semnat.dat" written into `dir`
    // is the one the report finds. The destructor puts the old value back.
    DataDir = dir.path().string();
    ClassAnalyticList = kInitialClassLists;
  }
  ~BalanceReportTest() override { DataDir = savedDataDir; }

  std::string Out() const { return (dir / "Balanta.txt").string(); }

  // Produces the report of `balance` and returns the file's lines from the first account on.
  std::vector<std::string> Produce(BalanceType type, std::unique_ptr<AccountCollection> balance,
                                   const std::string& firstKey, ListSetup setup = BalaSetup()) {
    // Without a print block the report takes its plain form, with no page headings from a company
    // block.
    BalanceReport report(std::move(setup), std::nullopt, Out());
    report.Create(type, std::move(balance));
    EXPECT_FALSE(report.Failed);
    report.Produce();
    // Done comes before the file is read back, so that the lines compared are those of a finished
    // report.
    report.Done();
    std::vector<std::string> lines;
    const std::string bytes = ReadFile(dir / "Balanta.txt");
    bool started = false;
    // Steps over each line by its CR LF, so it relies on the last line ending in one as well.
    for (size_t start = 0; start < bytes.size();) {
      size_t end = bytes.find("\r\n", start);
      std::string line = bytes.substr(start, end - start);
      start = end + 2;
      // Title and column headings are skipped until the first cell equals `firstKey` exactly,
      // indent included: the general total is found as " TOTAL GENERAL", with its leading blank.
      // On an empty line line[0] is the terminating zero, so the test is simply false.
      if (!started && line[0] == '\xB3' && Split(line)[0] == firstKey) started = true;
      if (started) lines.push_back(line);
    }
    return lines;
  }

  // Tells the lines apart by their left border character. A line with none of the four borders,
  // such as a signature, becomes its own kind, so an unexpected line shows up in a comparison of
  // kinds instead of being passed over.
  static std::vector<Line> Table(const std::vector<std::string>& lines) {
    std::vector<Line> table;
    for (const std::string& line : lines) {
      switch (line[0]) {
        case '\xB3': table.push_back({Split(line), Split(line)[0]}); break;
        case '\xC3': table.push_back({{}, "-"}); break;
        case '\xC6': table.push_back({{}, "="}); break;
        case '\xD4': table.push_back({{}, "bottom"}); break;
        default: table.push_back({{}, line});
      }
    }
    return table;
  }
  static std::vector<std::string> Kinds(const std::vector<Line>& table) {
    std::vector<std::string> kinds;
    for (const Line& l : table) kinds.push_back(l.kind);
    return kinds;
  }
  // The twelve amount cells of the line whose key is `key`.
  static std::vector<std::string> Amounts(const std::vector<Line>& table, const std::string& key) {
    // Returns the first line with this key, without its key and name cells. An unknown key gives
    // an empty vector, which fails a comparison with twelve figures; a caller that picks one
    // figure by index needs the line to be there.
    for (const Line& l : table) {
      if (l.kind == key) return {l.cells.begin() + 2, l.cells.end()};
    }
    return {};
  }

  TempDir dir;
  // Must stay above `use`, which is built from it: members are constructed in this order and
  // destroyed in reverse, so the clock outlives the scope that refers to it.
  dos::ManualClock clock;
  dos::ScopedClock use;
  // Answers to message boxes are queued with Answer before the step that shows the box, and the
  // texts shown are kept in messages().
  ScriptedUserInterface ui;
  std::string savedDataDir;
};

TEST(LineColumnsTest, FinalBalanceFallsOnItsSideOrShowsNegativeOnTheAccountsSide) {
  struct Case {
    int64_t debit, credit;
    uint16_t side;
    int64_t finalDebit, finalCredit;
  } cases[] = {
      {100, 150, 0, -50, 0}, {150, 100, 0, 50, 0},  {100, 150, 1, 0, 50},  {150, 100, 1, 0, -50},
      {100, 150, 2, 0, 50},  {150, 100, 2, 50, 0},  {70, 70, 0, 0, 0},     {70, 70, 1, 0, 0},
  };
  for (const Case& c : cases) {
    std::array<Scaled, 12> line{c.debit, c.credit};
    ASSERT_TRUE(ComputeColumns(line, c.side));
    EXPECT_EQ(line[10], Scaled(c.finalDebit)) << c.debit << " " << c.credit << " side " << c.side;
    EXPECT_EQ(line[11], Scaled(c.finalCredit)) << c.debit << " " << c.credit << " side " << c.side;
    // The same rule on 80-bit figures (a line beyond the exact range) shows no negative zero.
    const auto f = FinalBalanceOf<long double>((long double)(c.debit - c.credit), c.side);
    EXPECT_EQ(f.debit, c.finalDebit);
    EXPECT_EQ(f.credit, c.finalCredit);
    EXPECT_FALSE(std::signbit(f.debit) && f.debit == 0);
    EXPECT_FALSE(std::signbit(f.credit) && f.credit == 0);
  }
}

TEST(LineColumnsTest, SumsAreExactToTheLastDigitAndRefusedBeyondTheExactRange) {
  // At 6 decimals: 8986457100131.754556 + 7764995347.288188 + 5363740272.760878, where adding
  // the three in 80 bits ends in ...803621.
  std::array<Scaled, 12> line{Scaled(8986457100131754556ULL), 0, 7764995347288188, 0, 5363740272760878, 1};
  ASSERT_TRUE(ComputeColumns(line, 0));
  EXPECT_EQ(ScaledText(line[6], 6, false), "13128735620.049066");
  EXPECT_EQ(ScaledText(line[7], 6, false), "0.000001");
  EXPECT_EQ(ScaledText(line[8], 6, false), "8999585835751.803622");
  EXPECT_EQ(ScaledText(line[9], 6, false), "0.000001");
  EXPECT_EQ(ScaledText(line[10], 6, false), "8999585835751.803621");
  EXPECT_EQ(line[11], 0);

  // Sums that reach 10^38 units (or would pass 2^127) cannot be held: columns 9 to 14 stay 0.
  const Scaled big = kScaledLimit - 1;
  for (const std::array<Scaled, 6>& six : {std::array<Scaled, 6>{0, 0, big, 0, 1, 0}, {1, 0, big, 0, 0, 0},
                                           {0, 0, 0, -big, 0, -big}, {big, 0, 0, -big, 0, 0}}) {
    std::array<Scaled, 12> over{};
    std::copy(six.begin(), six.end(), over.begin());
    over[6] = 7;
    EXPECT_FALSE(ComputeColumns(over, 2));
    EXPECT_TRUE(std::all_of(over.begin() + 6, over.end(), [](Scaled v) { return v == 0; }));
  }
  std::array<Scaled, 12> edge{0, 0, big - 1, 0, 1, 0};
  EXPECT_TRUE(ComputeColumns(edge, 2));
  EXPECT_EQ(edge[10], big);
}

// The report rounds the six amounts exactly as writing them with N decimals and reading the
// text back does, and its cells show that text.
void ExpectTextRoundTrip(long double v, int d) {
  EXPECT_EQ(RoundedAmount(v, d), text::RoundToDecimals(v, d)) << double(v) << " at " << d;
  const auto scaled = ScaleAmount(v, d, TieRule::kAwayFromZero);
  // ScaleAmount may give no value. The assertion then leaves this helper before the dereference
  // below, while the loop of the calling test goes on with its next value.
  ASSERT_TRUE(scaled) << double(v) << " at " << d;
  EXPECT_EQ(ScaledText(*scaled, d, false), text::FormatFixed(v, d)) << double(v) << " at " << d;
}

TEST(RoundedAmountTest, EqualsTheTextRoundTripOnHardCases) {
  for (int d = 0; d <= kMaxListDecimals; ++d) {
    const long double unit = std::pow(10.0L, -d);
    // Scaled by `unit`, the first values sit on or next to a rounding tie at each decimal count:
    // with d = 2, 0.5 * unit is 0.005. Others, such as 1.005 and 2.675, have no exact binary form
    // and lie slightly off the tie they seem to be. The rest try large sizes, up to 9.99e37 units,
    // and one value far below a unit, 2^-60.
    for (long double v : {0.0L, 0.5L * unit, -0.5L * unit, 1.5L * unit, -2.5L * unit, 0.49L * unit, -0.4L * unit,
                          1.005L, 2.675L, -7.005L, 0.125L, -0.625L, 1099511627776.5L, 1e15L / 3,
                          123456789.125L, -1234567890123.455L, 9.99e37L * unit, -9.9e37L * unit,
                          18446744073709551615.0L * unit, std::ldexp(1.0L, -60)})
      ExpectTextRoundTrip(v, d);
  }
}

TEST(RoundedAmountTest, EqualsTheTextRoundTripOnAMillionRandomValues) {
  // The fixed seed gives the same values on each run, so a difference that is reported can be met
  // again.
  std::mt19937_64 random(20261220);
  int tried = 0, differ = 0;
  std::string first;
  while (tried < 1'000'000) {
    const int d = int(random() % (kMaxListDecimals + 1));
    long double v;
    if (random() & 1) {  // amounts of bani and of other decimal counts, as accountants type them
      // The shift by 0 to 62 bits spreads the sizes from a few units to 63 bits, and the division
      // places the decimal point: 12345 over 10^2 is 123.45.
      v = (long double)(int64_t(random() >> 1) >> (random() % 63)) / std::pow(10.0L, int(random() % 19));
    } else {  // any binary value in the range
      // A whole number of up to 53 bits times a power of two from 2^-70 to 2^60, so most results
      // have no short decimal form.
      v = std::ldexp((long double)(random() >> 11), int(random() % 131) - 70);
    }
    if (random() & 1) v = -v;
    // Values that would reach 1e37 units are skipped without being counted, so a full million
    // comparisons are still made.
    if (std::fabs(v) * std::pow(10.0L, d) >= 1e37L) continue;
    ++tried;
    const auto scaled = ScaleAmount(v, d, TieRule::kAwayFromZero);
    const std::string text = text::FormatFixed(v, d);
    // A missing scaled value counts as a difference. Otherwise both the number read back from the
    // text and the text itself must agree.
    const bool same = scaled && ScaledToAmount(*scaled, d) == *text::ParseAmount(text) &&
                      ScaledText(*scaled, d, false) == text;
    // Only the first difference is kept as an example; the rest are counted, so a failure prints
    // one message and not thousands.
    if (!same && differ++ == 0) first = text + " at " + std::to_string(d);
  }
  EXPECT_EQ(differ, 0) << "first: " << first;
}

// Accounts in number order as a chart that mixes 3- and 4-digit accounts holds them; every
// class is one block in the order of the key text.
std::unique_ptr<AccountCollection> GroupBalance() {
  // Each account brings one case: 101 has two levels of analytics, 404 is zero above an analytic
  // with 20, 401 and 411 end on the side opposite to their own, and 512 holds fractions below a
  // cent. 5121 stands last by number but belongs to class 5, so the report has to regroup it.
  return Balance(
      With(Account(101, {0, 1000, 0, 0, 0, 500.004L}, 1, "Capital social subscris"),
           Account(1, {0, 600, 0, 0, 0, 0}),
           With(Account(2, {0, 400, 0, 0, 0, 500.004L}), Account(7, {0, 400, 0, 0, 0, 0}))),
      Account(401, {0, 200, 0, 0, 300, 50}, 1, "Furnizori"),
      With(Account(404, {0, 0, 0, 0, 0, 0}, 1), Account(1, {0, 0, 0, 0, 0, 20}), Account(2, {0, 0, 0, 0, 0, 0})),
      Account(411, {100, 0, 0, 0, 0, 150}, 0, "Clienti"),
      Account(512, {10.006L, 0, 0, 0, 0.004L, 0}, 0),
      Account(802, {70, 0, 0, 0, 0, 100}, 2),
      Account(901, {0, 0, 0, 0, 1, 0}, 2),
      Account(5121, {0, 0, 0, 0, 5, 2}, 0));
}

TEST_F(BalanceReportTest, AnalyticBalanceGroupsClassesAndSumsThem) {
  const auto table = Table(Produce(BalanceType::kAnalytic, GroupBalance(), "101"));
  // A key is the account number followed by the numbers of its analytics: 101, 2 and 7 give 10127.
  // A separator closes the block of an account that has a line of its own; 404 has none, so 411
  // follows " 4041" directly.
  const std::vector<std::string> expected = {
      "101", " 1011", " 1012", "  10127", "-", "TOTAL  CLASA 1", "=",
      // 404 is all zero: no line, but its analytic is written
      "401", "-", " 4041", "411", "-", "TOTAL  CLASA 4", "=",
      "512", "-", "5121", "-", "TOTAL  CLASA 5", "=",
      // lines of classes 8 and 9 are no rows for the separators
      "802", "TOTAL  CLASA 8", "=", "901", "TOTAL  CLASA 9", "=",
      " TOTAL GENERAL", "bottom"};
  EXPECT_EQ(Kinds(table), expected);

  using V = std::vector<std::string>;
  // D1 C1 D2 C2 D3 C3, cumulative D C, total D C, final D C
  EXPECT_EQ(Amounts(table, "101"),
            V({"0.00", "1000.00", "0.00", "0.00", "0.00", "500.00", "0.00", "500.00", "0.00", "1500.00", "0.00",
               "1500.00"}));
  EXPECT_EQ(table[0].cells[1], "Capital");  // the name cut to its column
  // This analytic is built with side 0, yet its balance of 900 is a credit and not a debit of
  // -900: analytics follow the side of the account above them, here 101 with side 1.
  EXPECT_EQ(Amounts(table, " 1012"),
            V({"0.00", "400.00", "0.00", "0.00", "0.00", "500.00", "0.00", "500.00", "0.00", "900.00", "0.00",
               "900.00"}));
  // Equal to the line of 101 itself. The analytics are a breakdown of the account and are not
  // added again.
  EXPECT_EQ(Amounts(table, "TOTAL  CLASA 1"),
            V({"0.00", "1000.00", "0.00", "0.00", "0.00", "500.00", "0.00", "500.00", "0.00", "1500.00", "0.00",
               "1500.00"}));
  // credit side with a debit balance: a negative credit
  EXPECT_EQ(Amounts(table, "401"),
            V({"0.00", "200.00", "0.00", "0.00", "300.00", "50.00", "300.00", "50.00", "300.00", "250.00", "0.00",
               "-50.00"}));
  // debit side with a credit balance: a negative debit
  EXPECT_EQ(Amounts(table, "411"),
            V({"100.00", "0.00", "0.00", "0.00", "0.00", "150.00", "0.00", "150.00", "100.00", "150.00", "-50.00",
               "0.00"}));
  EXPECT_EQ(Amounts(table, " 4041"),
            V({"0.00", "0.00", "0.00", "0.00", "0.00", "20.00", "0.00", "20.00", "0.00", "20.00", "0.00", "20.00"}));
  // The 20 of " 4041" is not in here, since its account 404 holds zeros: the credit of 200 is 50 +
  // 150 from 401 and 411. The final figures are sums of the accounts' final figures, -50 from 411
  // and -50 from 401; working them out from the totals of 400 and 400 would give zero.
  EXPECT_EQ(Amounts(table, "TOTAL  CLASA 4"),
            V({"100.00", "200.00", "0.00", "0.00", "300.00", "200.00", "300.00", "200.00", "400.00", "400.00",
               "-50.00", "-50.00"}));
  // 10.006 rounds to 10.01 and 0.004 to 0
  EXPECT_EQ(Amounts(table, "512"),
            V({"10.01", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "10.01", "0.00", "10.01", "0.00"}));
  // The final debit is 10.01 from 512 plus 5 - 2 = 3 from 5121.
  EXPECT_EQ(Amounts(table, "TOTAL  CLASA 5"),
            V({"10.01", "0.00", "0.00", "0.00", "5.00", "2.00", "5.00", "2.00", "15.01", "2.00", "13.01", "0.00"}));
  // side 2: the balance stays where it falls
  EXPECT_EQ(Amounts(table, "TOTAL  CLASA 8"),
            V({"70.00", "0.00", "0.00", "0.00", "0.00", "100.00", "0.00", "100.00", "70.00", "100.00", "0.00",
               "30.00"}));
  EXPECT_EQ(Amounts(table, "TOTAL  CLASA 9"),
            V({"0.00", "0.00", "0.00", "0.00", "1.00", "0.00", "1.00", "0.00", "1.00", "0.00", "1.00", "0.00"}));
  // classes 1 to 7 only
  EXPECT_EQ(Amounts(table, " TOTAL GENERAL"),
            V({"110.01", "1200.00", "0.00", "0.00", "305.00", "702.00", "305.00", "702.00", "415.01", "1902.00",
               "-36.99", "1450.00"}));
}

TEST_F(BalanceReportTest, SyntheticBalanceShowsTheFirstLevelOfTheAccountsItsClassListHolds) {
  // A function and not a value, because Produce takes ownership of the balance and two reports are
  // made from the same accounts. Each amount is 1, so no line is left out for being zero. 42 is
  // given before 401 but printed after it: within the class the keys are ordered as text.
  auto make = [] {
    return Balance(
        With(Account(42, {1, 0, 0, 0, 0, 0}), Account(1, {1, 0, 0, 0, 0, 0})),
        With(Account(401, {1, 0, 0, 0, 0, 0}), Account(1, {1, 0, 0, 0, 0, 0})),
        With(Account(428, {1, 0, 0, 0, 0, 0}),
             With(Account(1, {1, 0, 0, 0, 0, 0}), Account(5, {1, 0, 0, 0, 0, 0}))),
        With(Account(4281, {1, 0, 0, 0, 0, 0}), Account(3, {1, 0, 0, 0, 0, 0})));
  };
  // 42 occurs inside "428", 401 and 4281 do not occur in the list of class 4
  EXPECT_EQ(Kinds(Table(Produce(BalanceType::kSynthetic, make(), "401"))),
            (std::vector<std::string>{"401", "-", "42", " 421", "-", "428", " 4281", "-", "4281", "-",
                                      "TOTAL  CLASA 4", "=", " TOTAL GENERAL", "bottom"}));
  // In the analytic balance the class list has no effect: the analytics of 401 and 4281 appear
  // too, and 428 is shown down to its second level, 42815.
  EXPECT_EQ(Kinds(Table(Produce(BalanceType::kAnalytic, make(), "401"))),
            (std::vector<std::string>{"401", " 4011", "-", "42", " 421", "-", "428", " 4281", "  42815", "-",
                                      "4281", " 42813", "-", "TOTAL  CLASA 4", "=", " TOTAL GENERAL", "bottom"}));
}

// The filter is applied to accounts, not to analytics. 101 passes with 10 and brings " 1011" along
// although that holds only 1; 102 fails with 1 and takes its analytic of 3 with it. 103 is all
// zero, so it has no line, but its analytic is still written.
TEST_F(BalanceReportTest, FilteredAccountsLeaveOutTheirAnalyticsAndTotals) {
  ListSetup setup = BalaSetup();
  setup.Columns[2].Filter = ">5";  // opening debit above 5
  ui.Answer(cmOK);                 // the notice that the list is filtered
  const auto table = Table(Produce(BalanceType::kAnalytic,
                                   Balance(With(Account(101, {10, 0, 0, 0, 0, 0}), Account(1, {1, 0, 0, 0, 0, 0})),
                                           With(Account(102, {1, 0, 0, 0, 0, 0}), Account(1, {3, 0, 0, 0, 0, 0})),
                                           With(Account(103, {0, 0, 0, 0, 0, 0}), Account(1, {2, 0, 0, 0, 0, 0}))),
                                   "101", setup));
  std::vector<std::string> kinds = Kinds(table);
  // Cuts off what follows the table, where the report notes the filter in use.
  kinds.resize(8);
  EXPECT_EQ(kinds, (std::vector<std::string>{"101", " 1011", "-", " 1031", "TOTAL  CLASA 1", "=", " TOTAL GENERAL",
                                             "bottom"}));
  // Only 101 counts: neither the 1 of 102 nor the 2 of " 1031" enters the total.
  EXPECT_EQ(Amounts(table, " TOTAL GENERAL")[0], "10.00");
}

TEST_F(BalanceReportTest, ThousandsDelimitersAndOtherDecimals) {
  ListSetup setup = BalaSetup();
  setup.ThousandsDelimiters = true;
  // With no decimals 1234567.5 is a tie and goes away from zero, to 1234568. Page is an optional
  // that BalaSetup has filled, so it can be changed in place.
  setup.Page->DecimalCount = 0;
  const auto table = Table(Produce(BalanceType::kAnalytic,
                                   Balance(Account(231, {1234567.5L, 0, 0, 0, 0.4L, 0}),
                                           Account(232, {0, 0, 0, 0, 0.4L, 0})),
                                   "231", setup));
  // 0.4 rounds to 0: account 232 has no line
  EXPECT_EQ(Kinds(table),
            (std::vector<std::string>{"231", "-", "TOTAL  CLASA 2", "=", " TOTAL GENERAL", "bottom"}));
  EXPECT_EQ(Amounts(table, "231")[0], "1.234.568");
  EXPECT_EQ(Amounts(table, "231")[10], "1.234.568");
}

// Compares raw lines and not cells, because Split does not know '#' as a bar. The account line
// takes the double bar from the frames of the setup, while the analytic line keeps the fixed
// character.
TEST_F(BalanceReportTest, AnalyticLinesMarkColumnsWithTheDoubleBarWhateverTheFrames) {
  ListSetup setup = BalaSetup();
  setup.Columns[3].TotalKind = tkTotalMarked;
  setup.Frames.DoubleVertical = '#';
  const auto lines = Produce(BalanceType::kAnalytic,
                             Balance(With(Account(101, {1, 2, 0, 0, 0, 0}), Account(1, {1, 2, 0, 0, 0, 0}))), "101",
                             setup);
  ASSERT_GE(lines.size(), 2u);
  // One for the left border, then each column's width plus its bar: 20 + 1, 8 + 1 and twice 13 +
  // 1. That is 59 characters, and the last of them has index 58.
  const size_t afterC1 = 1 + 21 + 9 + 14 + 14 - 1;  // the bar after column 4
  EXPECT_EQ(lines[0][afterC1], '#') << lines[0];
  EXPECT_EQ(lines[1].substr(0, 6), "\xB3 1011");
  EXPECT_EQ(lines[1][afterC1], '\xBA') << lines[1];
  EXPECT_EQ(lines[1].size(), lines[0].size());
}

TEST_F(BalanceReportTest, ThePrintFormBreaksPagesWithHeadersAndKeepsTheTotals) {
  ListSetup setup = BalaSetup();
  setup.PrinterCodes[24] = "20";  // lines a page
  BalanceReport report(std::move(setup), MakePrintBlock("GRUP SA", "Str. Mare 1", "J40/1/1998", "R123"), Out());
  auto balance = NewAccountCollection();
  // Twelve accounts, each with its separator, make 24 lines, more than a page of 20 can hold, so
  // the class total has to carry over a page break.
  for (uint16_t n = 101; n <= 112; ++n) balance->Append(Account(n, {1.25L, 0, 0, 0, 0, 0}));
  report.Create(BalanceType::kAnalytic, std::move(balance));
  report.Produce();
  report.Done();
  const std::string bytes = ReadFile(dir / "Balanta.txt");
  EXPECT_NE(bytes.find("GRUP SA    Str. Mare 1"), std::string::npos);
  EXPECT_NE(bytes.find("J40/1/1998 Cod fiscal:R123"), std::string::npos);
  EXPECT_NE(bytes.find("pag.1/30.11.2026/08:00"), std::string::npos);
  EXPECT_NE(bytes.find("pag.2/30.11.2026/08:00"), std::string::npos);
  EXPECT_NE(bytes.find('\f'), std::string::npos);
  // 12 x 1.25 at both levels
  const size_t general = bytes.find(" TOTAL GENERAL");
  ASSERT_NE(general, std::string::npos);
  // Sixty characters from the label are enough to reach the opening debit, which ends after 20 + 1
  // + 8 + 1 + 13 = 43.
  EXPECT_NE(bytes.substr(general, 60).find("15.00"), std::string::npos);
  EXPECT_NE(bytes.substr(bytes.find("TOTAL  CLASA 1"), 60).find("15.00"), std::string::npos);
}

TEST_F(BalanceReportTest, AScreenPageMarkAmongAnalyticLinesKeepsTheSeparatorAfterThem) {
  ListSetup setup = BalaSetup();
  setup.PrinterCodes[24] = "20";  // lines a page
  auto account101 = Account(101, {30, 0, 0, 0, 0, 0});
  account101.Kind = 1;
  account101.Analytics = NewAccountCollection();
  for (uint16_t n = 1; n <= 30; ++n) account101.Analytics->Append(Account(n, {1, 0, 0, 0, 0, 0}));
  const auto table = Table(Produce(BalanceType::kAnalytic,
                                   Balance(std::move(account101), Account(102, {2, 0, 0, 0, 0, 0})), "101", setup));
  const std::vector<std::string> kinds = Kinds(table);
  const auto mark = std::find_if(kinds.begin(), kinds.end(), [](const std::string& k) { return k.starts_with("** pag.2/"); });
  const auto next = std::find(kinds.begin(), kinds.end(), "102");
  ASSERT_NE(mark, kinds.end());
  ASSERT_NE(next, kinds.end());
  ASSERT_LT(mark, next) << "the page mark falls among 101's analytic lines";
  EXPECT_EQ(mark[-1].substr(0, 4), " 101");  // an analytic line before it
  EXPECT_EQ(next[-1], "-") << "the separator after 101's analytic lines";
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "-"), 2);  // after 101 and after 102
}

// Esc at the progress window's `stopAt`th step.
class StoppedReport : public BalanceReport {
 public:
  StoppedReport(ListSetup setup, const std::string& file, int32_t stopAt)
      : BalanceReport(std::move(setup), std::nullopt, file), stopAt_(stopAt) {}

 protected:
  std::unique_ptr<ListProgress> NewProgress(const std::string&, int32_t) override {
    struct Progress : ListProgress {
      int32_t left;
      explicit Progress(int32_t stopAt) : left(stopAt) {}
      bool Step(int32_t) override { return --left != 0; }
    };
    return std::make_unique<Progress>(stopAt_);
  }

 private:
  int32_t stopAt_;
};

// A report stopped with "Abandon ?" while its lines are made on threads ends where the
// one-thread report ends: the same lines in the file, and the threads stopped.
TEST_F(BalanceReportTest, StoppedWhileMadeOnThreadsItHoldsWhatTheOneThreadReportHolds) {
  const auto largeBalance = [] {
    auto balance = NewAccountCollection();
    for (uint16_t n = 1000; n < 1600; ++n) {
      auto account = Account(n, {1, 0, 0, 0, 0, 0});
      account.Kind = 1;
      account.Analytics = NewAccountCollection();
      for (uint16_t a = 1; a <= n % 7; ++a) account.Analytics->Append(Account(a, {0.25L, 0, 0, 0, 0, 0}));
      balance->Append(std::move(account));
    }
    return balance;
  };
  std::string stopped[2];
  for (const int jobs : {1, 4}) {
    SCOPED_TRACE(jobs);
    ScopedConsolidationJobs threads(jobs);
    ui.Answer(cmYes);
    StoppedReport report(BalaSetup(), Out(), 450);
    report.Create(BalanceType::kAnalytic, largeBalance());
    report.Produce();
    report.Done();
    EXPECT_TRUE(report.Abandoned());
    stopped[jobs == 4] = ReadFile(dir / "Balanta.txt");
  }
  EXPECT_EQ(stopped[1], stopped[0]);
  EXPECT_NE(stopped[0].find("\xB3" "1448"), std::string::npos) << "the lines up to the stop";
  EXPECT_EQ(stopped[0].find("\xB3" "1449"), std::string::npos) << "and none after it";
}

TEST_F(BalanceReportTest, SignaturesFollowTheTableWithoutEmptyLines) {
  EXPECT_EQ(Produce(BalanceType::kAnalytic, Balance(Account(101, {1, 0, 0, 0, 0, 0})), "101").back()[0], '\xD4');
  {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next report reads it.
    std::ofstream(dir / "Semnat.dat", std::ios::binary) << "Director,\r\n\r\n     Contabil sef,\r\n";
  }
  const auto lines = Produce(BalanceType::kAnalytic, Balance(Account(101, {1, 0, 0, 0, 0, 0})), "101");
  // Guards the index size() - 3 below. The blank line of the file is dropped, while the blanks
  // that indent the second signature stay.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3][0], '\xD4');
  EXPECT_EQ(lines[lines.size() - 2], "Director,");
  EXPECT_EQ(lines.back(), "     Contabil sef,");
}

// An empty balance is no failure: Produce also checks that Failed stays false. No class has
// accounts, so no class total appears.
TEST_F(BalanceReportTest, AnEmptyBalanceWritesOnlyTheGeneralTotal) {
  const auto lines = Produce(BalanceType::kAnalytic, Balance(), " TOTAL GENERAL");
  EXPECT_EQ(Kinds(Table(lines)), (std::vector<std::string>{" TOTAL GENERAL", "bottom"}));
}

// The rows handed to a sink, checked against the text file they came with: each row's line
// shows its key or label, name and the twelve figures; every table line of the text is handed
// once, in order, and nothing else.
class BalanceRowsTest : public BalanceReportTest {
 protected:
  // The sink is attached before Create, and RowsComplete is asked after Done, when the whole
  // report has been handed over. The same run writes the text file that ExpectRowsMatchText reads
  // afterwards.
  ReportTable ProduceRows(BalanceType type, std::unique_ptr<AccountCollection> balance, ListSetup setup,
                          std::optional<PrintBlock> block = std::nullopt) {
    ReportTableSink sink;
    BalanceReport report(std::move(setup), std::move(block), Out());
    report.SetRowSink(&sink);
    report.Create(type, std::move(balance));
    report.Produce();
    report.Done();
    EXPECT_TRUE(report.RowsComplete());
    return sink.TakeTable();
  }

  // `amountColumns`: the text column (from 0) of each of the twelve amounts, -1 when hidden.
  void ExpectRowsMatchText(const ReportTable& table, const std::vector<int>& amountColumns, bool delimiters) {
    std::vector<std::string> lines;
    const std::string bytes = ReadFile(dir / "Balanta.txt");
    for (size_t start = 0; start < bytes.size();) {
      const size_t end = bytes.find("\r\n", start);
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    std::vector<int64_t> tableLines;  // the text's account, analytic and total lines
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      // The header is known by the word "Cont", so no account name used with this helper may
      // contain it. A signature such as "Contabil sef," is already out, having no left border.
      if (l.empty() || l[0] != '\xB3' || l.find("Cont") != std::string::npos) continue;  // not the header
      const auto cells = Split(l);
      // The line that numbers the columns has a bare 1 in its first cell and digits in the others,
      // so it would otherwise pass for a line of amounts.
      const bool columnNumbers = cells[0].find_first_not_of(' ') != std::string::npos &&
                                 cells[0].substr(cells[0].find_first_not_of(' ')) == "1";
      // An amount always ends in a digit, so the third cell decides. In the setups used here that
      // cell is the opening debit, which none of them hides.
      if (cells.size() > 2 && !columnNumbers && !cells[2].empty() && isdigit(cells[2].back()) != 0) {
        tableLines.push_back(int64_t(i));
      }
    }
    std::vector<int64_t> handed;
    for (const ReportRow& row : table.rows) {
      handed.push_back(row.textLine);
      // textLine counts from 0 over the whole file, headings included. Both bounds are asserted
      // before it is used as an index.
      ASSERT_GE(row.textLine, 0);
      ASSERT_LT(size_t(row.textLine), lines.size());
      const auto cells = Split(lines[size_t(row.textLine)]);
      std::string first = cells[0];
      first.erase(0, first.find_first_not_of(' '));
      const bool total = row.kind == ReportRowKind::kClassTotal || row.kind == ReportRowKind::kGeneralTotal;
      // The first cell of the text holds the indented key or label. A row keeps the two apart, the
      // key in `key` and the label of a total in `name`, both without the indent.
      EXPECT_EQ(total ? row.name : row.key, first) << lines[size_t(row.textLine)];
      if (!total) {
        EXPECT_EQ(row.name, cells[1]);
        const size_t indent = cells[0].find_first_not_of(' ');
        EXPECT_EQ(row.kind == ReportRowKind::kAnalytic, indent > 0);
        // The indent is one blank for each level: 0 for an account, 2 for "  10127".
        EXPECT_EQ(row.level, int(indent));
      }
      for (size_t i = 0; i < 12; ++i) {
        if (amountColumns[i] < 0) continue;
        EXPECT_EQ(ScaledText(row.amounts[i], table.heading.decimals, delimiters), cells[size_t(amountColumns[i])])
            << "amount " << i << " of " << lines[size_t(row.textLine)];
      }
    }
    EXPECT_EQ(handed, tableLines);
  }

  static std::vector<int> AllAmounts() { return {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}; }
};

TEST_F(BalanceRowsTest, RowsHoldTheLinesAndFiguresOfTheText) {
  {
    std::ofstream(dir / "Semnat.dat", std::ios::binary) << "Director,\r\n\r\n     Contabil sef,\r\n";
  }
  const ReportTable table = ProduceRows(BalanceType::kAnalytic, GroupBalance(), BalaSetup());
  ExpectRowsMatchText(table, AllAmounts(), false);
  std::vector<std::pair<ReportRowKind, std::string>> kinds;
  for (const ReportRow& row : table.rows) kinds.emplace_back(row.kind, row.kind == ReportRowKind::kAccount ||
                                                                           row.kind == ReportRowKind::kAnalytic
                                                                       ? row.key
                                                                       : row.name);
  using K = ReportRowKind;
  EXPECT_EQ(kinds, (std::vector<std::pair<K, std::string>>{
                       {K::kAccount, "101"},          {K::kAnalytic, "1011"},        {K::kAnalytic, "1012"},
                       {K::kAnalytic, "10127"},       {K::kClassTotal, "TOTAL  CLASA 1"},
                       {K::kAccount, "401"},          {K::kAnalytic, "4041"},        {K::kAccount, "411"},
                       {K::kClassTotal, "TOTAL  CLASA 4"}, {K::kAccount, "512"},     {K::kAccount, "5121"},
                       {K::kClassTotal, "TOTAL  CLASA 5"}, {K::kAccount, "802"},     {K::kClassTotal, "TOTAL  CLASA 8"},
                       {K::kAccount, "901"},          {K::kClassTotal, "TOTAL  CLASA 9"},
                       {K::kGeneralTotal, "TOTAL GENERAL"}}));
  // the general total of classes 1 to 7, exact: final debit -36.99
  EXPECT_EQ(table.rows.back().amounts[10], Scaled(-3699));
  // Rows hold amounts as whole numbers of the last decimal. The total credit is 1500.00 + 400.00 +
  // 2.00 = 1902.00, held as 190200.
  EXPECT_EQ(table.rows.back().amounts[9], Scaled(190200));

  const ReportHeading& h = table.heading;
  EXPECT_EQ(h.title, "Balanta-");
  EXPECT_EQ(h.period, "Nov 2026");  // the report's own month names
  EXPECT_EQ(h.decimals, 2);
  EXPECT_FALSE(h.thousandsDelimiters);
  // The bar that begins each header in the setup is not part of the handed text.
  EXPECT_EQ(h.columnHeaders[0], "Cont");
  EXPECT_EQ(h.columnHeaders[13], "Suma");
  EXPECT_EQ(h.signatures, (std::vector<std::string>{"Director,", "     Contabil sef,"}));
}

// A key column too narrow for the analytics' keys and a name column too narrow for the names:
// the cells show "4281" for analytic 1 of 428 and for account 4281, "8028" for account 8028
// and for both analytics of 8028.116; the dotted keys and whole names tell them apart.
TEST_F(BalanceRowsTest, DottedKeysAndWholeNamesTellApartWhatTheCellsCut) {
  ListSetup setup = BalaSetup();
  setup.Columns[0].ColumnWidth = 6;
  const std::string longName = "Alte datorii si creante in legatura cu personalul unitatii";  // 58 characters
  const auto table = ProduceRows(
      BalanceType::kAnalytic,
      Balance(With(Account(428, {3, 0, 0, 0, 0, 0}, 0, longName.c_str()),
                   Account(1, {3, 0, 0, 0, 0, 0}, 0, "Avansuri de trezorerie")),
              Account(4281, {2, 0, 0, 0, 0, 0}, 0, "Debitori 4281"),
              With(Account(8028, {3, 0, 0, 0, 0, 0}, 0, "Alte valori"),
                   With(Account(116, {3, 0, 0, 0, 0, 0}), Account(16, {2, 0, 0, 0, 0, 0}, 0, "Depozit 16"),
                        Account(17, {1, 0, 0, 0, 0, 0}, 0, "Depozit 17")))),
      setup);
  ExpectRowsMatchText(table, AllAmounts(), false);
  struct Expected {
    std::string key, name, dottedKey, wholeName;
    bool operator==(const Expected&) const = default;
  };
  std::vector<Expected> rows;
  for (const ReportRow& row : table.rows) rows.push_back({row.key, row.name, row.dottedKey, row.wholeName});
  EXPECT_EQ(rows, (std::vector<Expected>{{"428", "Alte dat", "428", longName},
                                         {"4281", "Avansuri", "428.1", "Avansuri de trezorerie"},
                                         {"4281", "Debitori", "4281", "Debitori 4281"},
                                         {"", "TOTAL", "", "TOTAL  CLASA 4"},
                                         {"8028", "Alte val", "8028", "Alte valori"},
                                         {"80281", "", "8028.116", ""},
                                         {"8028", "Depozit", "8028.116.16", "Depozit 16"},
                                         {"8028", "Depozit", "8028.116.17", "Depozit 17"},
                                         {"", "TOTAL", "", "TOTAL  CLASA 8"},
                                         {"", "TOTAL", "", "TOTAL GENERAL"}}));
}

TEST_F(BalanceRowsTest, FiltersPagesDelimitersAndHiddenColumnsKeepRowsAndTextTogether) {
  {  // a filter: the accounts it drops and their analytics are not handed
    ListSetup setup = BalaSetup();
    setup.Columns[2].Filter = ">5";
    ui.Answer(cmOK);
    const auto table = ProduceRows(BalanceType::kAnalytic,
                                   Balance(With(Account(101, {10, 0, 0, 0, 0, 0}), Account(1, {1, 0, 0, 0, 0, 0})),
                                           With(Account(102, {1, 0, 0, 0, 0, 0}), Account(1, {3, 0, 0, 0, 0, 0}))),
                                   setup);
    ExpectRowsMatchText(table, AllAmounts(), false);
    EXPECT_EQ(table.rows.size(), 4u);  // 101, 1011, the class total, the general total
    EXPECT_EQ(table.heading.filter, "Filtru (Col.3: >5)");
    EXPECT_TRUE(table.heading.signatures.empty()) << "the filter's note is no signature";
  }
  {  // the print form over several pages, thousands delimiters, no decimals
    ListSetup setup = BalaSetup();
    setup.PrinterCodes[24] = "20";
    setup.ThousandsDelimiters = true;
    setup.Page->DecimalCount = 0;
    auto balance = NewAccountCollection();
    for (uint16_t n = 101; n <= 130; ++n) balance->Append(Account(n, {1234.5L * n, 0, 0, 0, 0, 0}));
    const auto table = ProduceRows(BalanceType::kAnalytic, std::move(balance), setup,
                                   MakePrintBlock("GRUP SA", "Str. Mare 1", "J40/1/1998", "R123"));
    ExpectRowsMatchText(table, AllAmounts(), true);
    EXPECT_EQ(table.rows.size(), 32u);
    EXPECT_TRUE(table.heading.thousandsDelimiters);
    // 1234.5 x (101 + ... + 130) = 1234.5 x 3465, each term rounded away from zero first
    Scaled sum = 0;
    for (int n = 101; n <= 130; ++n) sum += (12345 * n + 5) / 10;
    EXPECT_EQ(table.rows.back().amounts[0], sum);
  }
  {  // a column switched off: its figures are still held, and marked not shown
    ListSetup setup = BalaSetup();
    setup.Columns[3].Active = 1;
    const auto table = ProduceRows(BalanceType::kAnalytic, GroupBalance(), setup);
    std::vector<int> columns = AllAmounts();
    columns[1] = -1;
    for (size_t i = 2; i < 12; ++i) --columns[i];
    ExpectRowsMatchText(table, columns, false);
    EXPECT_FALSE(table.heading.columnShown[3]);
    EXPECT_TRUE(table.heading.columnShown[4]);
    EXPECT_EQ(table.rows[0].amounts[1], Scaled(100000));  // 101's opening credit, 1000.00
  }
}

TEST_F(BalanceRowsTest, AFigureBeyondTheExactRangeStopsTheRowsAndSaysSo) {
  // a damaged balance: an analytic far beyond what its account holds
  ReportTableSink sink;
  ui.Answer(cmOK);
  BalanceReport report(BalaSetup(), std::nullopt, Out());
  report.SetRowSink(&sink);
  report.Create(BalanceType::kAnalytic,
                Balance(With(Account(101, {1, 0, 0, 0, 0, 0}), Account(1, {1e40L, 0, 0, 0, 0, 0})),
                        Account(102, {2, 0, 0, 0, 0, 0})));
  report.Produce();
  report.Done();
  EXPECT_FALSE(report.RowsComplete());
  EXPECT_FALSE(report.Failed) << "the text itself is written";
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "Coloana 3: o valoare iese din domeniul exact\r(sub 10^36): exportul balantei nu o poate cuprinde.");
  ASSERT_EQ(sink.Table().rows.size(), 1u);  // 101 only: nothing after the figure
  EXPECT_EQ(sink.Table().rows[0].key, "101");

  // The same among 300 accounts, with the lines made on threads too: the rows stop at the
  // same line.
  for (const int jobs : {1, 4}) {
    SCOPED_TRACE(jobs);
    ScopedConsolidationJobs threads(jobs);
    ui.Answer(cmOK);
    auto balance = NewAccountCollection();
    for (uint16_t n = 1000; n < 1300; ++n)
      balance->Append(n == 1149 ? With(Account(n, {1, 0, 0, 0, 0, 0}), Account(1, {1e40L, 0, 0, 0, 0, 0}))
                                : Account(n, {1, 0, 0, 0, 0, 0}));
    ReportTableSink rows;
    BalanceReport large(BalaSetup(), std::nullopt, Out());
    large.SetRowSink(&rows);
    large.Create(BalanceType::kAnalytic, std::move(balance));
    large.Produce();
    large.Done();
    EXPECT_FALSE(large.RowsComplete());
    ASSERT_EQ(rows.Table().rows.size(), 150u);  // 1000 to 1149
    EXPECT_EQ(rows.Table().rows.back().key, "1149");
    EXPECT_EQ(ui.messages().back().text, ui.messages()[0].text);
  }
}

// The twelve amount cells of a table line (as Split gives them) read as whole numbers of the
// last of `decimals` decimals, digit by digit as printed; none when a cell is not such a number.
std::optional<std::array<Scaled, 12>> PrintedUnits(const std::vector<std::string>& cells, int decimals) {
  if (cells.size() != 14) return std::nullopt;
  std::array<Scaled, 12> units{};
  for (size_t i = 0; i < units.size(); ++i) {
    std::string_view cell = cells[i + 2];
    const bool negative = cell.starts_with('-');
    if (negative) cell.remove_prefix(1);
    const size_t point = cell.find('.');
    if (point == 0 || point == std::string_view::npos || cell.size() - point - 1 != size_t(decimals)) return {};
    Scaled u = 0;
    for (const char c : cell) {
      if (c == '.') continue;
      if (c < '0' || c > '9') return std::nullopt;
      u = u * 10 + (c - '0');
    }
    units[i] = negative ? -u : u;
  }
  return units;
}

constexpr int kAnySide = -1;

// What does not add up in a line's columns 3 to 14 (`u`) as the columns are defined: 9 = 5 + 7,
// 10 = 6 + 8, 11 = 3 + 5 + 7, 12 = 4 + 6 + 8; on an account's line also the final balance,
// 13 − 14 = 11 − 12, on the side that `side` puts it (debit side: 14 is 0; credit side: 13 is
// 0; other sides: where it falls; kAnySide: one of them is 0). Empty when all adds up.
std::string Unbalanced(const std::array<Scaled, 12>& u, bool accountLine, int side) {
  if (u[6] != u[2] + u[4]) return "column 9 is not 5 + 7";
  if (u[7] != u[3] + u[5]) return "column 10 is not 6 + 8";
  if (u[8] != u[0] + u[2] + u[4]) return "column 11 is not 3 + 5 + 7";
  if (u[9] != u[1] + u[3] + u[5]) return "column 12 is not 4 + 6 + 8";
  if (!accountLine) return {};
  if (u[10] - u[11] != u[8] - u[9]) return "columns 13 - 14 are not 11 - 12";
  const bool onItsSide = side == 0   ? u[11] == 0
                         : side == 1 ? u[10] == 0
                         : side == 2 ? u[10] >= 0 && u[11] >= 0 && (u[10] == 0 || u[11] == 0)
                                     : u[10] == 0 || u[11] == 0;
  return onItsSide ? "" : "the final balance is not on its side";
}

// Checks every line of a produced report, through the rows handed with it: its cells add up
// digit by digit (Unbalanced), the row holds what the cells show, and a total shows the sum of
// the account lines it totals. `sides` and `parts` give, by the line's key text, its side and
// its six amounts in units, where the caller knows them.
struct LineCheck {
  int lines = 0, failed = 0;
  std::string first;
  std::vector<std::string> text;  // the report's lines

  void Fail(const std::string& line, const std::string& why) {
    if (failed++ == 0) first = why + ": " + line;
  }
  void Report(const ReportTable& table, const std::string& bytes, const std::map<std::string, int>& sides = {},
              const std::map<std::string, std::array<Scaled, 6>>& parts = {}) {
    text.clear();
    for (size_t start = 0; start < bytes.size();) {
      const size_t end = bytes.find("\r\n", start);
      text.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    std::map<char, std::array<Scaled, 12>> classSums;
    for (const ReportRow& row : table.rows) {
      ++lines;
      const std::string& line = text.at(size_t(row.textLine));
      const auto cells = Split(line);
      const auto units = PrintedUnits(cells, table.heading.decimals);
      if (!units) {
        Fail(line, "not a line of figures");
        continue;
      }
      if (row.amounts != *units) Fail(line, "the row handed to the exports holds other figures");
      const std::string& key = cells[0];
      std::string why;
      switch (row.kind) {
        case ReportRowKind::kAccount:
          for (size_t i = 0; i < 12; ++i) classSums[key[0]][i] += (*units)[i];
          [[fallthrough]];
        case ReportRowKind::kAnalytic: {
          const auto side = sides.find(key);
          why = Unbalanced(*units, true, side == sides.end() ? kAnySide : side->second);
          const auto six = parts.find(key);
          if (six != parts.end() && !std::equal(six->second.begin(), six->second.end(), units->begin()))
            why = "the six amounts are not the account's";
          break;
        }
        case ReportRowKind::kClassTotal:
          why = Unbalanced(*units, false, kAnySide);
          if (*units != classSums[row.name.back()]) why = "the class total is not the sum of its accounts";
          break;
        case ReportRowKind::kGeneralTotal: {
          why = Unbalanced(*units, false, kAnySide);
          std::array<Scaled, 12> sum{};
          for (char c = '1'; c <= '7'; ++c)
            for (size_t i = 0; i < 12; ++i) sum[i] += classSums[c][i];
          if (*units != sum) why = "the general total is not the sum of classes 1 to 7";
          break;
        }
      }
      if (!why.empty()) Fail(line, why);
    }
  }
};

// Random groups at 6 decimals with amounts of up to 13 digits, where adding the rounded
// amounts in 80 bits ends lines one unit off: every line adds up to its last digit.
TEST_F(BalanceRowsTest, AtSixDecimalsEveryLineOfRandomGroupsAddsUpToItsLastDigit) {
  std::mt19937_64 random(20270102);
  std::uniform_int_distribution<uint64_t> units(0, 9'999'999'999'999'999'999ULL);
  std::uniform_int_distribution<int> number(100, 999), chance(0, 99), count(1, 5);
  ListSetup setup = BalaSetup();
  setup.Page->DecimalCount = 6;
  for (size_t c = 2; c < setup.Columns.size(); ++c) setup.Columns[c].ColumnWidth = 17;
  LineCheck check;
  for (int group = 0; group < 24; ++group) {
    std::map<std::string, int> sides;
    std::map<std::string, std::array<Scaled, 6>> parts;
    // An account with amounts of 6 decimals (some 0, some negative), noted under its key text.
    auto account = [&](uint16_t accountNumber, uint16_t side, const std::string& keyText) {
      BalanceAccount a;
      a.Number = accountNumber;
      a.Side = side;
      std::array<Scaled, 6> six{};
      for (size_t i = 0; i < 6; ++i) {
        const int kind = chance(random);
        const uint64_t u = kind < 20 ? 0 : units(random);
        a.Amounts[i] = (kind < 30 ? -1.0L : 1.0L) * (long double)u / 1e6L;
        six[i] = kind < 30 ? -Scaled(u) : Scaled(u);
      }
      sides[keyText] = side;
      parts[keyText] = six;
      return a;
    };
    auto balance = NewAccountCollection();
    std::set<int> numbers;
    while (numbers.size() < 300) numbers.insert(number(random));
    for (const int n : numbers) {
      const auto side = uint16_t(chance(random) % 3);
      const std::string key = std::to_string(n);
      BalanceAccount synthetic = account(uint16_t(n), side, key);
      if (chance(random) < 30) {
        synthetic.Kind = 1;
        synthetic.Analytics = NewAccountCollection();
        for (int a = 1, analytics = count(random); a <= analytics; ++a) {
          const std::string analyticKey = " " + key + std::to_string(a);
          BalanceAccount analytic = account(uint16_t(a), side, analyticKey);
          if (chance(random) < 25) {
            analytic.Kind = 1;
            analytic.Analytics = NewAccountCollection();
            for (int b = 1, subs = count(random); b <= subs; ++b)
              analytic.Analytics->Append(account(uint16_t(b), side, " " + analyticKey + std::to_string(b)));
          }
          synthetic.Analytics->Append(std::move(analytic));
        }
      }
      balance->Append(std::move(synthetic));
    }
    const ReportTable table = ProduceRows(BalanceType::kAnalytic, std::move(balance), setup);
    check.Report(table, ReadFile(dir / "Balanta.txt"), sides, parts);
  }
  EXPECT_GT(check.lines, 24 * 300);
  EXPECT_EQ(check.failed, 0) << "of " << check.lines << " lines; the first: " << check.first;
}

// The demo group at its 2 decimals: every line adds up to its last digit, and columns 9 to 14
// show what adding the rounded amounts in 80 bits shows, so exact sums change nothing there.
TEST(DemoBalanceTest, EveryLineAddsUpAndShowsWhatEightyBitSumsShowAtTwoDecimals) {
  TempDir dir;
  streams::TypeRegistry registry;
  RegisterBalanceTypes(registry);
  ASSERT_FALSE(suite::BuildDemoSuite(dir / "demo", 12, 2026, registry));
  RegisterStreamTypes();
  testing_support::ScopedCurrentDir in(dir / "demo" / "F0");
  ScriptedUserInterface ui;
  const std::string savedRoot = SuiteRoot, savedData = DataDir;
  SuiteRoot = *text::Utf8ToCp437((dir / "demo").string() + "/");
  DataDir = SuiteRoot + "F0";
  CurrentMonth = 12;
  CurrentYear = 2026;
  ClassAnalyticList = kInitialClassLists;
  for (const BalanceType type : {BalanceType::kAnalytic, BalanceType::kSynthetic}) {
    ReportTableSink sink;
    {
      BalanceReport report(LoadListSetup(SuiteRoot, kBalanceListKey), std::nullopt, "Balanta.txt");
      report.Create(type, "", "GRUP");
      report.SetRowSink(&sink);
      report.Produce();
      report.Done();
      ASSERT_FALSE(report.Failed);
    }
    const ReportTable& table = sink.Table();
    ASSERT_EQ(table.heading.decimals, 2);
    ASSERT_GT(table.rows.size(), 40u);
    LineCheck check;
    check.Report(table, ReadFile(dir / "demo" / "F0" / "Balanta.txt"));
    EXPECT_EQ(check.failed, 0) << "of " << check.lines << " lines; the first: " << check.first;

    int compared = 0;
    for (const ReportRow& row : table.rows) {
      if (row.kind != ReportRowKind::kAccount && row.kind != ReportRowKind::kAnalytic) continue;
      const auto cells = Split(check.text[size_t(row.textLine)]);
      std::array<long double, 12> v{};
      for (size_t i = 0; i < 6; ++i) v[i] = *text::ParseAmount(cells[i + 2]);
      v[6] = v[2] + v[4];
      v[7] = v[3] + v[5];
      v[8] = v[0] + v[6];
      v[9] = v[1] + v[7];
      // The final balance where the line shows it: on the debit (as side 0 puts it) when the
      // final credit is 0, otherwise on the credit (as side 1 does).
      const auto final = FinalBalanceOf<long double>(v[8] - v[9], cells[13] == "0.00" ? 0 : 1);
      v[10] = final.debit;
      v[11] = final.credit;
      for (size_t i = 6; i < 12; ++i)
        EXPECT_EQ(cells[i + 2], text::FormatFixed(v[i], 2)) << "column " << i + 3 << " of " << row.key;
      ++compared;
    }
    EXPECT_GT(compared, 40);
  }
  SuiteRoot = savedRoot;
  DataDir = savedData;
}

// Uses the Create that takes a directory and a set name. Produce is called on purpose after the
// failure, to show that it then writes nothing; the inner block ends the report before the file is
// looked at.
TEST_F(BalanceReportTest, AMissingSetFileFailsAndWritesNothing) {
  {
    BalanceReport report(BalaSetup(), std::nullopt, Out());
    report.Create(BalanceType::kAnalytic, (dir.path().string() + "/"), "Lipsa");
    EXPECT_TRUE(report.Failed);
    report.Produce();
  }
  EXPECT_EQ(ReadFile(dir / "Balanta.txt"), "");
}

}  // namespace
