// The balance report on small consolidated balances made in memory, with the list "Bala" set
// up in memory: 14 columns (key, name, twelve amounts with totals). The expected figures are
// summed by hand: the line order and grouping, the final balance rule of the three sides,
// classes 8 and 9, the class and general totals, the analytics of both balance types,
// rounding, filters, the number format and the signatures of "Semnat.dat".
#include "balance/balance_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>

#include "balance/class_lists.h"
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
  account.Kind = 1;
  account.Analytics = NewAccountCollection();
  (account.Analytics->Append(std::move(analytics)), ...);
  return account;
}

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
  setup.Columns = {Column("s", 20, tkTotalLabel, "\xB3" "Cont"), Column("s", 8, tkNoTotal, "\xB3" "Denumire")};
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
  std::string kind;
};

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
    c.erase(c.find_last_not_of(' ') + 1);
    if (i >= 2) c.erase(0, c.find_first_not_of(' '));
  }
  return cells;
}

class BalanceReportTest : public ::testing::Test {
 protected:
  BalanceReportTest() : clock(dos::DateTime{.year = 2026, .month = 11, .day = 30, .hour = 8}), use(clock) {
    CurrentMonth = 11;
    CurrentYear = 2026;
    savedDataDir = DataDir;
    DataDir = dir.path().string();
    ClassAnalyticList = kInitialClassLists;
  }
  ~BalanceReportTest() override { DataDir = savedDataDir; }

  std::string Out() const { return (dir / "Balanta.txt").string(); }

  // Produces the report of `balance` and returns the file's lines from the first account on.
  std::vector<std::string> Produce(BalanceType type, std::unique_ptr<AccountCollection> balance,
                                   const std::string& firstKey, ListSetup setup = BalaSetup()) {
    BalanceReport report(std::move(setup), std::nullopt, Out());
    report.Create(type, std::move(balance));
    EXPECT_FALSE(report.Failed);
    report.Produce();
    report.Done();
    std::vector<std::string> lines;
    const std::string bytes = ReadFile(dir / "Balanta.txt");
    bool started = false;
    for (size_t start = 0; start < bytes.size();) {
      size_t end = bytes.find("\r\n", start);
      std::string line = bytes.substr(start, end - start);
      start = end + 2;
      if (!started && line[0] == '\xB3' && Split(line)[0] == firstKey) started = true;
      if (started) lines.push_back(line);
    }
    return lines;
  }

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
    for (const Line& l : table) {
      if (l.kind == key) return {l.cells.begin() + 2, l.cells.end()};
    }
    return {};
  }

  TempDir dir;
  dos::ManualClock clock;
  dos::ScopedClock use;
  ScriptedUserInterface ui;
  std::string savedDataDir;
};

TEST(FinalBalanceTest, FallsOnItsSideOrShowsNegativeOnTheAccountsSide) {
  struct Case {
    long double debit, credit;
    uint16_t side;
    long double finalDebit, finalCredit;
  } cases[] = {
      {100, 150, 0, -50, 0}, {150, 100, 0, 50, 0},  {100, 150, 1, 0, 50},  {150, 100, 1, 0, -50},
      {100, 150, 2, 0, 50},  {150, 100, 2, 50, 0},  {70, 70, 0, 0, 0},     {70, 70, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const FinalBalance f = FinalBalanceOf(c.debit, c.credit, c.side);
    EXPECT_EQ(f.debit, c.finalDebit) << c.debit << " " << c.credit << " side " << c.side;
    EXPECT_EQ(f.credit, c.finalCredit) << c.debit << " " << c.credit << " side " << c.side;
    EXPECT_FALSE(std::signbit(f.debit) && f.debit == 0);
    EXPECT_FALSE(std::signbit(f.credit) && f.credit == 0);
  }
}

// The report rounds the six amounts exactly as writing them with N decimals and reading the
// text back does, and its cells show that text.
void ExpectTextRoundTrip(long double v, int d) {
  EXPECT_EQ(RoundedAmount(v, d), text::RoundToDecimals(v, d)) << double(v) << " at " << d;
  const auto scaled = ScaleAmount(v, d, TieRule::kAwayFromZero);
  ASSERT_TRUE(scaled) << double(v) << " at " << d;
  EXPECT_EQ(ScaledText(*scaled, d, false), text::FormatFixed(v, d)) << double(v) << " at " << d;
}

TEST(RoundedAmountTest, EqualsTheTextRoundTripOnHardCases) {
  for (int d = 0; d <= kMaxListDecimals; ++d) {
    const long double unit = std::pow(10.0L, -d);
    for (long double v : {0.0L, 0.5L * unit, -0.5L * unit, 1.5L * unit, -2.5L * unit, 0.49L * unit, -0.4L * unit,
                          1.005L, 2.675L, -7.005L, 0.125L, -0.625L, 1099511627776.5L, 1e15L / 3,
                          123456789.125L, -1234567890123.455L, 9.99e37L * unit, -9.9e37L * unit,
                          18446744073709551615.0L * unit, std::ldexp(1.0L, -60)})
      ExpectTextRoundTrip(v, d);
  }
}

TEST(RoundedAmountTest, EqualsTheTextRoundTripOnAMillionRandomValues) {
  std::mt19937_64 random(20261220);
  int tried = 0, differ = 0;
  std::string first;
  while (tried < 1'000'000) {
    const int d = int(random() % (kMaxListDecimals + 1));
    long double v;
    if (random() & 1) {  // amounts of bani and of other decimal counts, as accountants type them
      v = (long double)(int64_t(random() >> 1) >> (random() % 63)) / std::pow(10.0L, int(random() % 19));
    } else {  // any binary value in the range
      v = std::ldexp((long double)(random() >> 11), int(random() % 131) - 70);
    }
    if (random() & 1) v = -v;
    if (std::fabs(v) * std::pow(10.0L, d) >= 1e37L) continue;
    ++tried;
    const auto scaled = ScaleAmount(v, d, TieRule::kAwayFromZero);
    const std::string text = text::FormatFixed(v, d);
    const bool same = scaled && ScaledToAmount(*scaled, d) == *text::ParseAmount(text) &&
                      ScaledText(*scaled, d, false) == text;
    if (!same && differ++ == 0) first = text + " at " + std::to_string(d);
  }
  EXPECT_EQ(differ, 0) << "first: " << first;
}

// Accounts in number order as a chart that mixes 3- and 4-digit accounts holds them; every
// class is one block in the order of the key text.
std::unique_ptr<AccountCollection> GroupBalance() {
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
  EXPECT_EQ(Amounts(table, " 1012"),
            V({"0.00", "400.00", "0.00", "0.00", "0.00", "500.00", "0.00", "500.00", "0.00", "900.00", "0.00",
               "900.00"}));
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
  EXPECT_EQ(Amounts(table, "TOTAL  CLASA 4"),
            V({"100.00", "200.00", "0.00", "0.00", "300.00", "200.00", "300.00", "200.00", "400.00", "400.00",
               "-50.00", "-50.00"}));
  // 10.006 rounds to 10.01 and 0.004 to 0
  EXPECT_EQ(Amounts(table, "512"),
            V({"10.01", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "10.01", "0.00", "10.01", "0.00"}));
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
  EXPECT_EQ(Kinds(Table(Produce(BalanceType::kAnalytic, make(), "401"))),
            (std::vector<std::string>{"401", " 4011", "-", "42", " 421", "-", "428", " 4281", "  42815", "-",
                                      "4281", " 42813", "-", "TOTAL  CLASA 4", "=", " TOTAL GENERAL", "bottom"}));
}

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
  kinds.resize(8);
  EXPECT_EQ(kinds, (std::vector<std::string>{"101", " 1011", "-", " 1031", "TOTAL  CLASA 1", "=", " TOTAL GENERAL",
                                             "bottom"}));
  EXPECT_EQ(Amounts(table, " TOTAL GENERAL")[0], "10.00");
}

TEST_F(BalanceReportTest, ThousandsDelimitersAndOtherDecimals) {
  ListSetup setup = BalaSetup();
  setup.ThousandsDelimiters = true;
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

TEST_F(BalanceReportTest, AnalyticLinesMarkColumnsWithTheDoubleBarWhateverTheFrames) {
  ListSetup setup = BalaSetup();
  setup.Columns[3].TotalKind = tkTotalMarked;
  setup.Frames.DoubleVertical = '#';
  const auto lines = Produce(BalanceType::kAnalytic,
                             Balance(With(Account(101, {1, 2, 0, 0, 0, 0}), Account(1, {1, 2, 0, 0, 0, 0}))), "101",
                             setup);
  ASSERT_GE(lines.size(), 2u);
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

TEST_F(BalanceReportTest, SignaturesFollowTheTableWithoutEmptyLines) {
  EXPECT_EQ(Produce(BalanceType::kAnalytic, Balance(Account(101, {1, 0, 0, 0, 0, 0})), "101").back()[0], '\xD4');
  {
    std::ofstream(dir / "Semnat.dat", std::ios::binary) << "Director,\r\n\r\n     Contabil sef,\r\n";
  }
  const auto lines = Produce(BalanceType::kAnalytic, Balance(Account(101, {1, 0, 0, 0, 0, 0})), "101");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3][0], '\xD4');
  EXPECT_EQ(lines[lines.size() - 2], "Director,");
  EXPECT_EQ(lines.back(), "     Contabil sef,");
}

TEST_F(BalanceReportTest, AnEmptyBalanceWritesOnlyTheGeneralTotal) {
  const auto lines = Produce(BalanceType::kAnalytic, Balance(), " TOTAL GENERAL");
  EXPECT_EQ(Kinds(Table(lines)), (std::vector<std::string>{" TOTAL GENERAL", "bottom"}));
}

// The rows handed to a sink, checked against the text file they came with: each row's line
// shows its key or label, name and the twelve figures; every table line of the text is handed
// once, in order, and nothing else.
class BalanceRowsTest : public BalanceReportTest {
 protected:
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
      if (l.empty() || l[0] != '\xB3' || l.find("Cont") != std::string::npos) continue;  // not the header
      const auto cells = Split(l);
      const bool columnNumbers = cells[0].find_first_not_of(' ') != std::string::npos &&
                                 cells[0].substr(cells[0].find_first_not_of(' ')) == "1";
      if (cells.size() > 2 && !columnNumbers && !cells[2].empty() && isdigit(cells[2].back()) != 0) {
        tableLines.push_back(int64_t(i));
      }
    }
    std::vector<int64_t> handed;
    for (const ReportRow& row : table.rows) {
      handed.push_back(row.textLine);
      ASSERT_GE(row.textLine, 0);
      ASSERT_LT(size_t(row.textLine), lines.size());
      const auto cells = Split(lines[size_t(row.textLine)]);
      std::string first = cells[0];
      first.erase(0, first.find_first_not_of(' '));
      const bool total = row.kind == ReportRowKind::kClassTotal || row.kind == ReportRowKind::kGeneralTotal;
      EXPECT_EQ(total ? row.name : row.key, first) << lines[size_t(row.textLine)];
      if (!total) {
        EXPECT_EQ(row.name, cells[1]);
        const size_t indent = cells[0].find_first_not_of(' ');
        EXPECT_EQ(row.kind == ReportRowKind::kAnalytic, indent > 0);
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
  EXPECT_EQ(table.rows.back().amounts[9], Scaled(190200));

  const ReportHeading& h = table.heading;
  EXPECT_EQ(h.title, "Balanta-");
  EXPECT_EQ(h.period, "Nov 2026");  // the report's own month names
  EXPECT_EQ(h.decimals, 2);
  EXPECT_FALSE(h.thousandsDelimiters);
  EXPECT_EQ(h.columnHeaders[0], "Cont");
  EXPECT_EQ(h.columnHeaders[13], "Suma");
  EXPECT_EQ(h.signatures, (std::vector<std::string>{"Director,", "     Contabil sef,"}));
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
    EXPECT_EQ(table.heading.signatures, (std::vector<std::string>{"Filtru (Col.3: >5)"}));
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
}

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
