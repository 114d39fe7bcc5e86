// Where the consolidated figures come from, on groups of firms laid out in a temporary
// directory and run through the balance report: each firm's part of an account, an analytic,
// a class total and the general total against figures worked out by hand, the rounding row
// where the firms hold more decimals than the list shows, the sums against the report's own
// line on every line of the demo group, firm files that changed or vanished since the run,
// and the amounts left out with their totals per firm.
#include "balance/contribution_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <tuple>

#include "app/stream_types.h"
#include "balance/balance_report.h"
#include "balance/class_lists.h"
#include "balance/consolidation_run.h"
#include "data/working_period.h"
#include "platform/text/cp437.h"
#include "print/list_setup.h"
#include "state/module_state.h"
#include "suite/balance_file.h"
#include "suite/balance_text.h"
#include "suite/demo_suite.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "tools/firm_data.h"
#include "ui/message_box.h"

namespace {

namespace fs = std::filesystem;
using namespace brolaj;
using testing_support::WriteFile;

const std::string kMay2024 = "\x05\xE8\x07";

ColumnRecord Column(const char* type, uint8_t width, uint8_t kind) {
  ColumnRecord c;
  c.DataType = type;
  c.ColumnWidth = width;
  c.TotalKind = kind;
  c.Header[0] = "\xB3" "X";
  return c;
}

// The list "Bala" with every column printed and 2 decimals.
ListSetup BalaSetup() {
  ListSetup setup;
  setup.ColumnFile = "CONFIG.LST\\ColBala.dat";
  setup.SettingsFile = "CONFIG.LST\\ConBala.dat";
  setup.ColumnsRead = true;
  setup.Columns = {Column("s", 20, tkTotalLabel), Column("s", 8, tkNoTotal)};
  for (int i = 0; i < 12; ++i) setup.Columns.push_back(Column("e", 13, tkTotal));
  ListCharacteristics page;
  page.DecimalCount = 2;
  page.SettingsTitle = "Balanta";
  setup.Page = page;
  return setup;
}

// The figures of a row as text, "-" for a row without figures (then its note).
std::string Figures(const ContributionRow& row) {
  if (!row.amounts) return "- " + row.note;
  std::string text;
  for (const Scaled a : *row.amounts) text += (text.empty() ? "" : " ") + ScaledText(a, 2, false);
  return text;
}

std::vector<std::string> Rows(const ContributionTable& table) {
  std::vector<std::string> rows;
  for (const ContributionRow& row : table.rows) rows.push_back(row.firm + "|" + row.name + "|" + Figures(row));
  return rows;
}

class Group {
 public:
  Group() : cd(dir.path()) {
    RegisterStreamTypes();
    CurrentMonth = 5;
    CurrentYear = 2024;
    savedDataDir = DataDir;
    DataDir = dir.path().string();
    ClassAnalyticList = kInitialClassLists;
  }
  ~Group() { DataDir = savedDataDir; }

  void Firm(const std::string& name, const std::string& balance) {
    const fs::path firm = dir / name;
    fs::create_directories(firm);
    Balance(firm / "CSimplu.dat", balance);
    WriteFile(firm / "Luna&an.Dat", kMay2024);
    WriteFile(firm / "Modificat.dat", std::string(1, '\0'));
    ++listed;
    table[listed].SetPath(name);
  }
  void Balance(const fs::path& file, const std::string& text) {
    auto parsed = suite::ParseBalanceText(text);
    ASSERT_TRUE(parsed.balance) << parsed.error;
    ASSERT_FALSE(suite::WriteBalanceFile(file, *parsed.balance));
  }
  void FirmName(const std::string& firm, const std::string& name) {
    testing_support::ScopedCurrentDir in(dir / firm);
    const FirmIdentityFields saved = FirmIdentity;
    FirmIdentity = {};
    FirmIdentity.FirmName = name;
    ASSERT_EQ(SaveFirmIdentity(), dos::kOk);
    FirmIdentity = saved;
  }

  // The analytic balance of the set, made as the module makes it; the report's rows in
  // `table`, answering `boxes` boxes.
  // With `withRows` false, no row sink: the analytic lines may be made on the run's threads.
  std::shared_ptr<const ConsolidationSources> Report(int boxes = 0, bool withRows = true) {
    WriteFile(dir / "GRUP.Brl", EncodeSetFile(this->table));
    for (int i = 0; i < boxes; ++i) ui.Answer(cmOK);
    BalanceReport report(BalaSetup(), std::nullopt, "Balanta.txt");
    report.KeepSources();
    report.Create(BalanceType::kAnalytic, "", "GRUP");
    ReportTableSink sink;
    if (withRows) report.SetRowSink(&sink);
    report.Produce();
    report.Done();
    EXPECT_FALSE(report.Failed);
    rows = sink.TakeTable().rows;
    return report.Sources();
  }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
  FirmTable table;
  int listed = 0;
  std::string savedDataDir;
  std::vector<ReportRow> rows;
};

// Side 1 for 401 (so for its analytics), side 0 for 5121 and 8031. F1's 401.1 and F2's hold
// 1.125 and 0.125 in their month's credit: 1.13 and 0.13 rounded, 1.25 when added.
const std::string kFirm1 =
    "401\tFurnizori\t1\t1\t0\t100.5\t0\t20.25\t0\t3.5\n"
    "401.1\tAlfa\t0\t0\t0\t50.5\t0\t10\t0\t1.125\n"
    "401.2\tBeta\t0\t0\t0\t50\t0\t10.25\t0\t2\n"
    "5121\tBanca\t0\t0\t1000\t0\t250.75\t0\t12.5\t0\n"
    "8031\tValori\t0\t0\t5\t0\t0\t0\t0\t0\n";
const std::string kFirm2 =
    "401\tX\t0\t1\t0\t1\t0\t2\t150\t4\n"
    "401.1\t\t0\t0\t0\t0.5\t0\t0.25\t0\t0.125\n"
    "401.2\t\t0\t0\t0\t0.5\t0\t1.75\t150\t3.875\n"
    "5121\t\t0\t0\t8\t0\t16\t0\t32\t600\n"
    "8031\t\t0\t0\t1\t0\t0\t0\t0\t0\n";

class ContributionTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Firm("F1", kFirm1);
    g.Firm("F2", kFirm2);
    g.FirmName("F2", "BETA SRL");
    sources = g.Report();
    ASSERT_NE(sources, nullptr);
  }
  // The report row (from the report's own rows) of `kind` whose name or key is `what`.
  const ReportRow& Row(ReportRowKind kind, const std::string& what) {
    for (const ReportRow& row : g.rows)
      if (row.kind == kind && (row.key == what || row.name.find(what) != std::string::npos)) return row;
    ADD_FAILURE() << "no row " << what;
    return g.rows.front();
  }
  ContributionTable Of(const ReportRow& row) {
    const ReportLineTarget* line = sources->LineAt(row.textLine);
    EXPECT_NE(line, nullptr) << row.key << row.name;
    return line ? ContributionsOf(*sources, *line) : ContributionTable{};
  }

  Group g;
  std::shared_ptr<const ConsolidationSources> sources;
};

TEST_F(ContributionTableTest, AnAccountsLineSplitsIntoItsFirmsAndTheirSumIsTheLine) {
  const ContributionTable table = Of(Row(ReportRowKind::kAccount, "401"));
  EXPECT_EQ(table.title, "Contributii: 401 Furnizori");
  EXPECT_EQ(Rows(table),
            (std::vector<std::string>{
                // Credit side: F2's debit balance shows as a negative credit.
                "F1||0.00 100.50 0.00 20.25 0.00 3.50 0.00 23.75 0.00 124.25 0.00 124.25",
                "F2|BETA SRL|0.00 1.00 0.00 2.00 150.00 4.00 150.00 6.00 150.00 7.00 0.00 -143.00",
                "TOTAL||0.00 101.50 0.00 22.25 150.00 7.50 150.00 29.75 150.00 131.25 0.00 -18.75",
            }));

  const ContributionTable bank = Of(Row(ReportRowKind::kAccount, "5121"));
  EXPECT_EQ(Rows(bank), (std::vector<std::string>{
                            "F1||1000.00 0.00 250.75 0.00 12.50 0.00 263.25 0.00 1263.25 0.00 1263.25 0.00",
                            // Debit side: a credit balance shows as a negative debit.
                            "F2|BETA SRL|8.00 0.00 16.00 0.00 32.00 600.00 48.00 600.00 56.00 600.00 -544.00 0.00",
                            "TOTAL||1008.00 0.00 266.75 0.00 44.50 600.00 311.25 600.00 1319.25 600.00 719.25 0.00",
                        }));
}

TEST_F(ContributionTableTest, RoundingTheFirmsApartGetsItsOwnRowBeforeTheReportsLine) {
  const ContributionTable table = Of(Row(ReportRowKind::kAnalytic, "4011"));
  EXPECT_EQ(table.title, "Contributii: 401.1 Alfa");
  // Every row of its export names the account it splits.
  for (const ReportRow& row : ContributionReportTable(table, *sources).rows) {
    EXPECT_EQ(row.dottedKey, "401.1") << row.key;
    EXPECT_EQ(row.wholeName, "Alfa") << row.key;
  }
  EXPECT_EQ(Rows(table),
            (std::vector<std::string>{
                "F1||0.00 50.50 0.00 10.00 0.00 1.13 0.00 11.13 0.00 61.63 0.00 61.63",
                "F2|BETA SRL|0.00 0.50 0.00 0.25 0.00 0.13 0.00 0.38 0.00 0.88 0.00 0.88",
                "TOTAL||0.00 51.00 0.00 10.25 0.00 1.26 0.00 11.51 0.00 62.51 0.00 62.51",
                "Diferente de rotunjire||0.00 0.00 0.00 0.00 0.00 -0.01 0.00 -0.01 0.00 -0.01 0.00 -0.01",
                "Balanta consolidata||0.00 51.00 0.00 10.25 0.00 1.25 0.00 11.50 0.00 62.50 0.00 62.50",
            }));
}

TEST_F(ContributionTableTest, TotalsAddUpTheAccountLinesTheyTotal) {
  // Class 4 holds only 401: its analytics feed no total.
  EXPECT_EQ(Rows(Of(Row(ReportRowKind::kClassTotal, "CLASA 4"))), Rows(Of(Row(ReportRowKind::kAccount, "401"))));
  const ContributionTable classFour = Of(Row(ReportRowKind::kClassTotal, "CLASA 4"));
  EXPECT_EQ(classFour.title, "Contributii: TOTAL CLASA 4");
  EXPECT_EQ(classFour.key, "");
  EXPECT_EQ(classFour.name, "TOTAL CLASA 4");
  EXPECT_EQ(Rows(Of(Row(ReportRowKind::kClassTotal, "CLASA 8"))),
            (std::vector<std::string>{
                "F1||5.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 5.00 0.00 5.00 0.00",
                "F2|BETA SRL|1.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 1.00 0.00 1.00 0.00",
                "TOTAL||6.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 6.00 0.00 6.00 0.00",
            }));
  // The general total: 401 and 5121, not class 8. Its final balances add the lines' own.
  const ContributionTable general = Of(Row(ReportRowKind::kGeneralTotal, "TOTAL GENERAL"));
  EXPECT_EQ(general.title, "Contributii: TOTAL GENERAL");
  EXPECT_EQ(Rows(general),
            (std::vector<std::string>{
                "F1||1000.00 100.50 250.75 20.25 12.50 3.50 263.25 23.75 1263.25 124.25 1263.25 124.25",
                "F2|BETA SRL|8.00 1.00 16.00 2.00 182.00 604.00 198.00 606.00 206.00 607.00 -544.00 -143.00",
                "TOTAL||1008.00 101.50 266.75 22.25 194.50 607.50 461.25 629.75 1469.25 731.25 719.25 -18.75",
            }));
}

// The last row of every table is the report's line: the sums, or the report's line after the
// rounding row.
TEST_F(ContributionTableTest, EveryLineOfTheReportOpensAndEndsOnItsOwnFigures) {
  ASSERT_FALSE(g.rows.empty());
  for (const ReportRow& row : g.rows) {
    const ContributionTable table = Of(row);
    ASSERT_FALSE(table.rows.empty());
    EXPECT_EQ(table.rows.back().amounts, row.amounts) << row.key << row.name;
  }
}

// The lines of a report made on several threads lead to the accounts and totals that the
// one-thread report's lines lead to: a chart of 600 accounts with two analytics each, large
// enough to be made in parts.
TEST(ContributionLinesTest, ThreadsMakingTheLinesKeepEachLinesAccount) {
  std::string balance;
  for (int number = 1000; number < 1600; ++number) {
    const std::string key = std::to_string(number);
    balance += key + "\tCont\t0\t1\t" + std::to_string(number % 7) + "\t0\t1.5\t0\t0\t2\n";
    balance += key + ".1\tUnu\t0\t0\t" + std::to_string(number % 5) + "\t0\t0.5\t0\t0\t1\n";
    balance += key + ".2\tDoi\t0\t0\t" + std::to_string(number % 3) + "\t0\t1\t0\t0\t1\n";
  }
  std::vector<std::vector<std::tuple<int64_t, ReportRowKind, uint32_t, char>>> lines;
  for (const int jobs : {1, 4}) {
    ScopedConsolidationJobs scoped(jobs);
    Group g;
    g.Firm("F1", balance);
    g.Firm("F2", balance);
    const auto sources = g.Report(0, false);
    ASSERT_NE(sources, nullptr);
    auto& these = lines.emplace_back();
    for (const ReportLineTarget& line : sources->Lines())
      these.emplace_back(line.textLine, line.kind, line.node, line.accountClass);
  }
  // Every account and analytic has its line, and the totals theirs.
  EXPECT_GT(lines[0].size(), 3u * 600u);
  EXPECT_EQ(lines[1], lines[0]);
}

// The chart of the sum walked in parts side by side, and the firms' amounts packed on threads
// while the next firm is added, keep what one thread keeps: every node's place, name, side
// and each firm's amounts, on a chart of 2500 accounts with analytics three levels deep.
TEST(ContributionLinesTest, ThreadsChartingAndPackingKeepWhatOneThreadKeeps) {
  std::string first, second;
  for (int number = 10000; number < 12500; ++number) {
    const std::string key = std::to_string(number);
    first += key + "\tCont " + key + "\t" + std::to_string(number % 3) + "\t1\t" + std::to_string(number % 7) +
             "\t0\t1.5\t0\t0\t2\n";
    second += key + "\tAlt " + key + "\t0\t1\t1.25\t0\t" + std::to_string(number % 11) + "\t0\t0\t1\n";
    if (number % 4 == 0) {
      first += key + ".1\tUnu\t0\t1\t" + std::to_string(number % 5) + "\t0\t0.5\t0\t0\t1\n";
      first += key + ".1.3\tTrei\t0\t0\t0.75\t0\t0\t0\t0\t1\n";
      first += key + ".2\t\t0\t0\t" + std::to_string(number % 3) + "\t0\t1\t0\t0\t1\n";
      second += key + ".1\tUnu\t0\t1\t2\t0\t0\t0\t0\t1\n";
      second += key + ".1.3\tTrei\t0\t0\t0.5\t0\t0\t0\t0\t1\n";
      second += key + ".2\tDoi\t0\t0\t3\t0\t1\t0\t0\t1\n";
    }
  }
  using Entry = std::tuple<uint16_t, uint32_t, uint32_t, uint16_t, std::string, SixAmounts, SixAmounts, SixAmounts>;
  std::vector<std::vector<Entry>> charts;
  for (const int jobs : {1, 4}) {
    ScopedConsolidationJobs scoped(jobs);
    Group g;
    g.Firm("F1", first);
    g.Firm("F2", second);
    g.Firm("F3", first);
    const auto sources = g.Report(0, false);
    ASSERT_NE(sources, nullptr);
    auto& chart = charts.emplace_back();
    for (uint32_t n = 0; n < sources->Nodes().size(); ++n) {
      const ChartNode& node = sources->Nodes()[n];
      chart.emplace_back(node.number, node.parent, node.end, node.side, std::string(sources->NameOf(n)),
                         sources->AmountsOf(0, n), sources->AmountsOf(2, n), sources->AmountsOf(-1, n));
    }
  }
  ASSERT_EQ(charts[0].size(), 2500u + 3u * 625u);
  EXPECT_EQ(std::get<4>(charts[0][1]), "Unu") << "10000.1 follows 10000";
  EXPECT_EQ(charts[1], charts[0]);
}

TEST_F(ContributionTableTest, AFirmFileChangedOrGoneSinceTheRunIsSaidInsteadOfItsFigures) {
  // Another figure of the same size, written at once: only the file's time and identity tell.
  const auto size = fs::file_size(g.dir / "F2" / "CSimplu.dat");
  std::string changed = kFirm2;
  changed.replace(changed.find("\t600\n"), 5, "\t700\n");
  g.Balance(g.dir / "F2" / "CSimplu.dat", changed);
  ASSERT_EQ(fs::file_size(g.dir / "F2" / "CSimplu.dat"), size);
  fs::remove(g.dir / "F1" / "CSimplu.dat");
  EXPECT_EQ(Rows(Of(Row(ReportRowKind::kAccount, "5121"))),
            (std::vector<std::string>{
                "F1||- balanta firmei nu mai exista",
                "F2|BETA SRL|- balanta firmei s-a schimbat de la brolare",
                "TOTAL||1008.00 0.00 266.75 0.00 44.50 600.00 311.25 600.00 1319.25 600.00 719.25 0.00",
            }));
}

TEST_F(ContributionTableTest, KeysAreLookedUpAsFindAccountLooksThemUp) {
  struct Case {
    std::string key;
    std::string found;  // the dotted key found, "" for none
  };
  for (const Case& c : std::vector<Case>{{"401", "401"},
                                         {"401.2", "401.2"},
                                         {"401.", "401"},
                                         {"5121", "5121"},
                                         {"401.3", ""},
                                         {"401.x", ""},
                                         {"5121.1", ""},
                                         {"70000", ""},
                                         {"", ""},
                                         {"-401", ""}}) {
    const auto node = sources->Find(c.key);
    EXPECT_EQ(node ? sources->DottedKey(*node) : "", c.found) << c.key;
  }
}

TEST(ContributionTextTest, TheTableIsFramedWithTheFirmColumnsKeptAtTheLeft) {
  ContributionTable table;
  table.title = "Contributii: 401 Furnizori";
  ContributionRow firm;
  firm.firm = "F1";
  firm.name = "ALFA";
  firm.amounts = TwelveAmounts{100, -250};
  ContributionRow gone;
  gone.firm = "F22";
  gone.note = "balanta firmei nu mai exista";
  ContributionRow sum;
  sum.kind = ContributionRowKind::kSum;
  sum.firm = "TOTAL";
  sum.amounts = TwelveAmounts{100, -250};
  table.rows = {firm, gone, sum};
  const TableText text = ContributionText(table, 2);
  ASSERT_EQ(text.lines.size(), 11u);
  EXPECT_EQ(text.lines[0], table.title);
  EXPECT_EQ(text.headerLines, 6);  // title, blank, top rule, two header lines, rule
  // The firm and name columns with their frames; the note of a row without figures widens
  // the name column.
  EXPECT_EQ(text.fixedColumns, 1 + 5 + 1 + 28 + 1);
  EXPECT_EQ(text.lines[3].substr(0, 23), "\xB3" "Firma\xB3" "Denumirea firmei");
  EXPECT_EQ(text.lines[6].substr(0, 36 + 12), "\xB3" "F1   \xB3" "ALFA" + std::string(24, ' ') + "\xB3" "        1.00");
  EXPECT_EQ(text.lines[7].substr(0, 36 + 13),
            "\xB3" "F22  \xB3" "balanta firmei nu mai exista\xB3" + std::string(12, ' ') + "\xB3");
  EXPECT_EQ(text.lines[8].substr(0, 1), "\xC3");  // a rule above the sums
  EXPECT_EQ(text.lines[9].substr(36, 12 + 1 + 12), "        1.00\xB3       -2.50");
  EXPECT_EQ(text.lines[10].substr(0, 1), "\xC0");
}

TEST(ContributionTextTest, AmountColumnsHaveTheBalanceListsHeaders) {
  ContributionTable table;
  table.title = "Contributii: 401 Furnizori";
  ContributionRow firm;
  firm.firm = "F1";
  firm.amounts = TwelveAmounts{100};
  table.rows = {firm};
  // The balance's heading: its list names column 3 on one line and column 11 "debitor".
  ReportHeading balance;
  balance.columnHeaders[2] = "SID";
  balance.columnHeaders[10] = "Total sume\ndebitor";
  const TableText text = ContributionText(table, 2, balance);
  ASSERT_GE(text.lines.size(), 5u);
  // Column 3 as wide as its figure "1.00", its one header line at the top; column 4 the usual.
  EXPECT_EQ(text.lines[3].substr(0, 42), "\xB3" "Firma\xB3" "Denumirea firmei\xB3 SID\xB3Sold initial\xB3");
  EXPECT_EQ(text.lines[4].substr(0, 42), "\xB3     \xB3" + std::string(16, ' ') + "\xB3    \xB3    creditor\xB3");
  EXPECT_EQ(text.lines[4].find("debitoare"), std::string::npos) << text.lines[4];
  EXPECT_NE(text.lines[4].find("debitor"), std::string::npos) << text.lines[4];
  // Without the balance's heading the columns say what the balance list of the suite says.
  for (const std::string& line : ContributionText(table, 2).lines)
    EXPECT_EQ(line.find("debitoare"), std::string::npos) << line;
  // The export's heading has the same headers.
  Group g;
  g.Firm("F1", "401\t\t1\t1\t0\t1\t0\t0\t0\t0\n");
  const auto sources = g.Report();
  ASSERT_NE(sources, nullptr);
  const ReportTable exported = ContributionReportTable(table, *sources, balance);
  EXPECT_EQ(exported.heading.columnHeaders[2], "SID");
  EXPECT_EQ(exported.heading.columnHeaders[10], "Total sume\ndebitor");
  EXPECT_EQ(exported.heading.columnHeaders[11], "Total sume\ncreditor");
}

TEST(PackedAmountsTest, AmountsComeBackByPositionAcrossTheMarks) {
  const Scaled big = Scaled(std::numeric_limits<int64_t>::max()) * 1000;
  PackedAmounts packed;
  for (int i = 0; i < 70; ++i) packed.Append({i, -i, 0, big, -big, Scaled(i) * 1'000'000'007});
  ASSERT_EQ(packed.Count(), 70u);
  for (uint32_t i : {0u, 1u, 31u, 32u, 33u, 63u, 64u, 69u}) {
    EXPECT_EQ(packed.At(i), (SixAmounts{Scaled(i), -Scaled(i), 0, big, -big, Scaled(i) * 1'000'000'007})) << i;
  }
  EXPECT_EQ(packed.At(70), SixAmounts{});
}

TEST(LeftOutTest, AmountsLeftOutAreListedWithWhatTheBalancesTotalsLack) {
  Group g;
  // Four leaves each; F2 has 401.3 for 401.2, 462 (with 462.8) for 4111, 5124 for 5121.
  g.Firm("F1",
         "401\t\t1\t1\t0\t1\t0\t0\t0\t0\n401.1\t\t1\t0\t0\t1\t0\t0\t0\t0\n401.2\t\t1\t0\t0\t1\t0\t0\t0\t0\n"
         "4111\t\t0\t0\t1\t0\t0\t0\t0\t0\n5121\t\t0\t0\t1\t0\t0\t0\t0\t0\n");
  g.Firm("F2",
         "401\t\t1\t1\t0\t2\t0\t0\t0\t0\n401.1\t\t1\t0\t0\t2\t0\t0\t0\t0\n401.3\t\t1\t0\t0\t0.5\t0\t0\t0\t0\n"
         "462\t\t0\t1\t7\t0\t1.25\t0\t0\t0\n462.8\t\t0\t0\t7\t0\t1.25\t0\t0\t0\n"
         "5124\t\t0\t0\t20\t0\t0\t0\t0.004\t3\n");
  const auto sources = g.Report(4);
  ASSERT_NE(sources, nullptr);
  ASSERT_EQ(sources->LeftOut().size(), 4u);
  EXPECT_EQ(sources->LeftOut()[1].firm, 2);
  EXPECT_EQ(sources->LeftOut()[1].firmPath, "F2");

  const TableText text = LeftOutText(*sources);
  std::vector<std::string> cells;
  for (const std::string& line : text.lines) {
    if (line.empty() || line[0] != '\xB3') continue;
    std::string row;
    for (char c : line.substr(1)) row += c == '\xB3' ? "|" : c == ' ' ? "" : std::string(1, c);
    cells.push_back(row);
  }
  EXPECT_EQ(text.lines[0], "Sume neincluse");
  EXPECT_EQ(cells, (std::vector<std::string>{
                       "Firma|Cont|Nota|Soldinitial|Soldinitial|Rulajanterior|Rulajanterior|Rulajluna|Rulajluna|",
                       "|||debitor|creditor|debitor|creditor|debitor|creditor|",
                       "F2|401.3|inclusin401|0.00|0.50|0.00|0.00|0.00|0.00|",
                       "F2|462||7.00|0.00|1.25|0.00|0.00|0.00|",
                       "F2|462.8|sub462|7.00|0.00|1.25|0.00|0.00|0.00|",
                       "F2|5124||20.00|0.00|0.00|0.00|0.00|3.00|",
                       // 462 and 5124: 401.3 is in 401's amounts, 462.8 in 462's.
                       "TOTALF2|||27.00|0.00|1.25|0.00|0.00|3.00|",
                   }));

  // Its rows for the exports have the text's columns in the text's order, and the dotted key.
  const ReportTable rows = LeftOutReportTable(*sources);
  EXPECT_EQ(rows.heading.columnHeaders[0], "Firma");
  EXPECT_EQ(rows.heading.columnHeaders[1], "Cont");
  EXPECT_EQ(rows.heading.noteHeader, "Nota");
  std::vector<std::string> exported;
  for (const ReportRow& row : rows.rows)
    exported.push_back(row.key + "|" + row.name + "|" + row.note + "|" + row.dottedKey);
  EXPECT_EQ(exported, (std::vector<std::string>{"F2|401.3|inclus in 401|401.3", "F2|462||462", "F2|462.8|sub 462|462.8",
                                                "F2|5124||5124", "TOTAL F2|||"}));
}

TEST(LeftOutTest, ARunThatLeftNothingOutSaysSo) {
  Group g;
  g.Firm("F1", kFirm1);
  g.Firm("F2", kFirm2);
  const auto sources = g.Report();
  ASSERT_NE(sources, nullptr);
  EXPECT_EQ(LeftOutText(*sources).lines,
            (std::vector<std::string>{"Sume neincluse", "", "Toate sumele firmelor au fost incluse."}));
}

// The demo group: three firms with analytics to three levels and classes 8 and 9, added and
// reported as the module does; every line of its report, in both balance types, is the sum
// of its firms' parts, as its figures are all in units of the list's last decimal.
TEST(DemoContributionTest, TheFirmsPartsAddUpToEveryLineOfTheDemoBalance) {
  testing_support::TempDir dir;
  streams::TypeRegistry registry;
  RegisterBalanceTypes(registry);
  ASSERT_FALSE(suite::BuildDemoSuite(dir / "demo", 3, 1998, registry));
  RegisterStreamTypes();
  testing_support::ScopedCurrentDir in(dir / "demo" / "F0");
  testing_support::ScriptedUserInterface ui;
  const std::string savedRoot = SuiteRoot, savedData = DataDir;
  SuiteRoot = *text::Utf8ToCp437((dir / "demo").string() + "/");
  DataDir = SuiteRoot + "F0";
  CurrentMonth = 3;
  CurrentYear = 1998;
  ClassAnalyticList = kInitialClassLists;
  for (const BalanceType type : {BalanceType::kAnalytic, BalanceType::kSynthetic}) {
    BalanceReport report(LoadListSetup(SuiteRoot, kBalanceListKey), std::nullopt, "Balanta.txt");
    report.KeepSources();
    report.Create(type, "", "GRUP");
    ReportTableSink sink;
    report.SetRowSink(&sink);
    report.Produce();
    report.Done();
    ASSERT_FALSE(report.Failed);
    const auto sources = report.Sources();
    ASSERT_EQ(sources->Firms().size(), 3u);
    const ReportTable& table = sink.Table();
    ASSERT_GT(table.rows.size(), 40u);
    for (const ReportRow& row : table.rows) {
      const ReportLineTarget* line = sources->LineAt(row.textLine);
      ASSERT_NE(line, nullptr) << row.key << row.name;
      const ContributionTable parts = ContributionsOf(*sources, *line);
      ASSERT_EQ(parts.rows.size(), 4u) << row.key << row.name;  // three firms and the sums
      EXPECT_EQ(parts.rows[3].kind, ContributionRowKind::kSum);
      for (size_t i = 0; i < 12; ++i) {
        if (!table.heading.columnShown[i + 2]) continue;
        EXPECT_EQ((*parts.rows[3].amounts)[i], row.amounts[i]) << row.key << row.name << " column " << i + 3;
      }
    }
  }
  SuiteRoot = savedRoot;
  DataDir = savedData;
}

}  // namespace
