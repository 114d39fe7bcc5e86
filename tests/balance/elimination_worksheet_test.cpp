// The consolidation worksheet and the reconciliation list: the three-firm group's lines,
// class totals and general total against figures worked out by hand; the rows handed for
// the exports; the list's built-in settings where its files are missing; and, on random
// groups, that the eliminations add up to zero, that they are what the firms' balances give
// by hand, and that every line after eliminations is the consolidated line less them.
#include "balance/elimination_worksheet.h"

#include <gtest/gtest.h>

#include <random>

#include "balance/reconciliation_list.h"
#include "elimination_group.h"

namespace {

using namespace brolaj;
using elimination_test::Group;
using elimination_test::ThreeFirmGroup;

// Both parts are filled from the built-in defaults, so the worksheet tests open neither file;
// ColumnsRead is set by hand because no load has set it.
ListSetup ElimSetup() {
  ListSetup setup;
  setup.ColumnFile = "CONFIG.LST\\ColElim.dat";
  setup.SettingsFile = "CONFIG.LST\\ConElim.dat";
  setup.ColumnsRead = true;
  setup.Columns = DefaultEliminationColumns();
  setup.Page = DefaultEliminationCharacteristics();
  return setup;
}

// Joins the first `count` amounts of a row, at most 12, with two decimals. The worksheet tests
// pass 6 (three debit and credit pairs), the reconciliation test 4 (holder, counterpart,
// eliminated, difference).
std::string Figures(const std::array<Scaled, 12>& amounts, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += (i ? " " : "") + ScaledText(amounts[i], 2, false);
  return text;
}

// The worksheet's rows, written to "Elimin.txt".
ReportTable Worksheet(const ConsolidationSources& sources, const Eliminations& eliminations, bool allLines) {
  // Declared before the sheet, which is given its address, so that it is destroyed after it. It is
  // attached before Produce, and the table is taken out only after Done.
  ReportTableSink sink;
  EliminationWorksheet sheet(ElimSetup(), std::nullopt, kEliminationFile, sources, eliminations, allLines);
  sheet.SetRowSink(&sink);
  sheet.Produce();
  sheet.Done();
  EXPECT_FALSE(sheet.Failed);
  return sink.TakeTable();
}

TEST(EliminationWorksheetTest, TheThreeFirmGroupsTouchedLinesAndTotals) {
  ThreeFirmGroup group;
  ASSERT_NE(group.sources, nullptr);
  const Eliminations eliminations = ComputeEliminations(*group.sources, group.settings);
  // With `false`, lines without an elimination are dropped, and the totals add only the accounts
  // shown: 15190.00 + 976.01 gives the general 16166.01, without 4518 and 5121. 2672.2 is dropped
  // too, though its 150.00 still counts in 2672.
  const ReportTable table = Worksheet(*group.sources, eliminations, false);
  std::vector<std::string> rows;
  // Each pair shows a net balance on one side. For 4511.1 the consolidated credit 723.99, plus
  // 1199.99 debited, less 300.00 credited, leaves 176.00 debit.
  for (const ReportRow& row : table.rows) rows.push_back(row.key + "|" + row.name + "|" + Figures(row.amounts, 6));
  // Consolidated D C | eliminations D C | after D C.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "1661|Credite|0.00 15000.00 15000.00 0.00 0.00 0.00",
                      "1661.1||0.00 10000.00 10000.00 0.00 0.00 0.00",
                      "1661.3|F2|0.00 5000.00 5000.00 0.00 0.00 0.00",
                      "1663|Dobanzi|0.00 40.00 40.00 0.00 0.00 0.00",
                      "1663.3|F2|0.00 40.00 40.00 0.00 0.00 0.00",
                      "|TOTAL CLASA 1|0.00 15040.00 15040.00 0.00 0.00 0.00",
                      "2671|Imprumuturi|15000.00 0.00 0.00 15000.00 0.00 0.00",
                      "2671.1||5000.00 0.00 0.00 5000.00 0.00 0.00",
                      "2671.2|F1|10000.00 0.00 0.00 10000.00 0.00 0.00",
                      // F1 never booked M's interest: 150.00 stays.
                      "2672|Dobanda|190.00 0.00 0.00 40.00 150.00 0.00",
                      "2672.1||40.00 0.00 0.00 40.00 0.00 0.00",
                      "|TOTAL CLASA 2|15190.00 0.00 0.00 15040.00 150.00 0.00",
                      "4511|Decontari grup|976.01 0.00 1499.99 1499.99 976.01 0.00",
                      "4511.1|propriu|0.00 723.99 1199.99 300.00 176.00 0.00",
                      "4511.2|F1|1200.00 0.00 0.00 1199.99 0.01 0.00",
                      "4511.3|F2|500.00 0.00 300.00 0.00 800.00 0.00",
                      "|TOTAL CLASA 4|976.01 0.00 1499.99 1499.99 976.01 0.00",
                      "|TOTAL GENERAL|16166.01 15040.00 16539.99 16539.99 1126.01 0.00",
                  }));
  // N is in the consolidation, and so in the heading, though without a partner number it takes
  // part in no elimination.
  EXPECT_EQ(table.heading.firms, (std::vector<std::string>{"M", "F1", "F2", "N"}));
  // Column numbers run two ahead of the amounts: column 4 heads amounts[2], the eliminations'
  // debit. Column 7 is therefore amounts[5], the last of the six figures, and column 8 the first
  // one hidden.
  EXPECT_EQ(table.heading.columnHeaders[4], "Eliminari\ndebit");
  EXPECT_TRUE(table.heading.columnShown[7]);
  EXPECT_FALSE(table.heading.columnShown[8]);

  // The text shows what the rows hold, each on the line the row names.
  const std::string text = testing_support::ReadFile(group.g.dir / kEliminationFile);
  // Empty lines are kept, so that an index here is the same zero-based number as a row's textLine.
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    // When no line end is left, substr takes the rest of the text and `start` moves to its end,
    // which stops the loop.
    const size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 2;
  }
  for (const ReportRow& row : table.rows) {
    // The cast turns a negative textLine into a huge number, so the assertion stops the test
    // before the vector is indexed with it.
    ASSERT_LT(size_t(row.textLine), lines.size());
    EXPECT_NE(lines[size_t(row.textLine)].find(ScaledText(row.amounts[2], 2, false)), std::string::npos)
        << lines[size_t(row.textLine)];
  }
  // Row 13, counted from zero with the class totals included, is 4511.1. The spaces around the key
  // keep a longer number that contains it from matching.
  EXPECT_NE(lines[size_t(table.rows[13].textLine)].find(" 4511.1 "), std::string::npos);
}

TEST(EliminationWorksheetTest, TheFiguresKeepTheBalancesDecimalsWhateverTheListSays) {
  ThreeFirmGroup group;
  ASSERT_NE(group.sources, nullptr);
  const Eliminations eliminations = ComputeEliminations(*group.sources, group.settings);
  ListSetup setup = ElimSetup();
  // With no decimals 1199.99 would print as 1200, so finding the cents in the file shows that the
  // page's setting does not reach the amounts.
  setup.Page->DecimalCount = 0;
  EliminationWorksheet sheet(setup, std::nullopt, kEliminationFile, *group.sources, eliminations, false);
  sheet.Produce();
  sheet.Done();
  ASSERT_FALSE(sheet.Failed);
  const std::string text = testing_support::ReadFile(group.g.dir / kEliminationFile);
  EXPECT_NE(text.find("1199.99"), std::string::npos);
  EXPECT_NE(text.find("16539.99"), std::string::npos);
}

TEST(EliminationWorksheetTest, AllLinesShowsEveryAccountWithFigures) {
  ThreeFirmGroup group;
  ASSERT_NE(group.sources, nullptr);
  const Eliminations eliminations = ComputeEliminations(*group.sources, group.settings);
  // With `true`, 4518's 40.00 and 5121's 21201.00 join the total, which grows from 16166.01 to
  // 37407.01. The elimination columns stay at 16539.99, because the added lines have none.
  const ReportTable table = Worksheet(*group.sources, eliminations, true);
  std::vector<std::string> keys;
  // Class and general totals are passed over; their rows are not accounts.
  for (const ReportRow& row : table.rows)
    if (row.kind == ReportRowKind::kAccount || row.kind == ReportRowKind::kAnalytic) keys.push_back(row.key);
  // 1663.1 is not in M's chart, nor 4518.3, which the run left out.
  EXPECT_EQ(keys, (std::vector<std::string>{"1661", "1661.1", "1661.3", "1663", "1663.3", "2671", "2671.1", "2671.2",
                                            "2672", "2672.1", "2672.2", "4511", "4511.1", "4511.2", "4511.3", "4518",
                                            "4518.1", "4518.2", "5121"}));
  // 4518: M's 20 + F1's 25 + 20 - F2's 25 = 40; 5121: 20000 + 500 + 700 + 1.
  EXPECT_EQ(Figures(table.rows.back().amounts, 6), "37407.01 15040.00 16539.99 16539.99 22367.01 0.00");
}

TEST(EliminationWorksheetTest, TheReconciliationListShowsBothFiguresAndTheFirmWithoutANumberOnce) {
  ThreeFirmGroup group;
  ASSERT_NE(group.sources, nullptr);
  const Eliminations eliminations = ComputeEliminations(*group.sources, group.settings);
  // With `false` every match is listed, settled or not. The difference is the sum of the two
  // signed balances: 1200.00 and -1199.99 leave 0.01, while 20.00 and 20.00, on the same side,
  // eliminate nothing and leave 40.00.
  const ReportTable all = ReconciliationReportTable(*group.sources, eliminations, false);
  std::vector<std::string> rows;
  for (const ReportRow& row : all.rows) rows.push_back(row.key + "|" + row.name + "|" + Figures(row.amounts, 4));
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "M > F1|4511.2 / 4511.1|1200.00 -1199.99 1199.99 0.01",
                      "M > F1|2671.2 / 1661.1|10000.00 -10000.00 10000.00 0.00",
                      "M > F1|2672.2 / 1663.1 - F1 nu are sold|150.00 0.00 0.00 150.00",
                      "M > F1|4518.2 / 4518.1 - solduri de acelasi sens|20.00 20.00 0.00 40.00",
                      "|Total M - F1|11370.00 -11179.99 11199.99 190.01",
                      "M > F2|4511.3 / 4511.1|-300.00 300.00 300.00 0.00",
                      "F2 > M|2671.1 / 1661.3|5000.00 -5000.00 5000.00 0.00",
                      "F2 > M|2672.1 / 1663.3|40.00 -40.00 40.00 0.00",
                      "|Total M - F2|4740.00 -4740.00 5340.00 0.00",
                      "F1 > F2|4511.3 / 4511.2 - F2 nu are sold|800.00 0.00 0.00 800.00",
                      "F1 > F2|4518.3 / 4518.2 - 4518.3 lipseste din planul de conturi al primei firme: nu se poate "
                      "elimina|25.00 -25.00 0.00 0.00",
                      "|Total F1 - F2|825.00 -25.00 0.00 800.00",
                      "|TOTAL GENERAL|16935.00 -15944.99 16539.99 990.01",
                  }));
  EXPECT_EQ(all.heading.signatures, std::vector<std::string>{"Firma N nu are numar de partener: nu intra in eliminari."});

  // With `true` only open matches stay. M and F2 agree on everything, so their total goes as well;
  // 4518.3 / 4518.2 stays despite its 0.00 difference, because it could not be eliminated.
  const ReportTable open = ReconciliationReportTable(*group.sources, eliminations, true);
  std::vector<std::string> keys;
  // Total rows have no key and are taken by their whole name. For the others, 15 characters are
  // just the two analytics, as in "4511.2 / 4511.1", without the note that may follow.
  for (const ReportRow& row : open.rows) keys.push_back(row.key.empty() ? row.name : row.name.substr(0, 15));
  EXPECT_EQ(keys, (std::vector<std::string>{"4511.2 / 4511.1", "2672.2 / 1663.1", "4518.2 / 4518.1", "Total M - F1",
                                            "4511.3 / 4511.2", "4518.3 / 4518.2", "Total F1 - F2", "TOTAL GENERAL"}));

  const TableText text = ReconciliationText(*group.sources, eliminations, false);
  size_t said = 0;
  // Adds one for each line that holds the note, so a repeat on another line would make it 2.
  for (const std::string& line : text.lines) said += line.find("Firma N nu are numar de partener") != std::string::npos;
  EXPECT_EQ(said, 1u);
}

TEST(EliminationWorksheetTest, TheListTakesItsBuiltInSettingsWhereItsFilesAreMissing) {
  testing_support::TempDir dir;
  testing_support::ScriptedUserInterface ui;
  const std::string root = dir.path().string() + "/";
  const ListSetup setup = LoadEliminationListSetup(root);
  EXPECT_TRUE(ui.messages().empty());
  ASSERT_TRUE(setup.ColumnsRead);
  EXPECT_EQ(setup.Columns.size(), kEliminationColumns);
  ASSERT_TRUE(setup.Page);
  EXPECT_EQ(setup.Page->SettingsTitle, DefaultEliminationCharacteristics().SettingsTitle);

  // A file that is there but damaged is said, as for any list.
  std::filesystem::create_directories(dir / "CONFIG.LST");
  testing_support::WriteFile(dir / "CONFIG.LST" / "ColElim.dat", "xyz");
  // The answer is queued before the load, which puts up its message while it runs.
  ui.Answer(cmOK);
  const ListSetup damaged = LoadEliminationListSetup(root);
  // The built-in columns stand in for a missing file only, not for one that cannot be read.
  // ConElim.dat is still missing and adds no message, so the count below is 1.
  EXPECT_FALSE(damaged.ColumnsRead);
  EXPECT_EQ(ui.messages().size(), 1u);
}

// Random groups: 2 to 5 firms, each with random balances on every other firm's analytics of
// 4511, 2671 and 1661 (and on its own number, which no match takes).
TEST(EliminationWorksheetTest, OnRandomGroupsEliminationsAddUpToZeroAndEveryLineIsConsolidatedLessThem) {
  // The seed is fixed and mt19937's sequence is set by the standard, so a failing round comes back
  // on the next run.
  std::mt19937 random(20240527);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Group g;
    const int firms = 2 + int(random() % 4);
    // The position in this array is the second index of `net`: 0 is 4511, 1 is 2671 and 2 is 1661.
    // The sum by hand further down relies on this order.
    const uint16_t accounts[3] = {4511, 2671, 1661};
    const uint16_t sides[3] = {2, 0, 1};
    // net[f][account][partner] in cents, debit positive.
    std::vector<std::array<std::vector<int64_t>, 3>> net(static_cast<size_t>(firms));
    std::string settings = "pair 4511 4511\r\npair 2671 1661\r\n";
    for (int f = 0; f < firms; ++f) {
      std::string text;
      for (size_t a = 0; a < 3; ++a) {
        // Collects the analytics' amounts column by column, so that the account's own line equals
        // the sum of the analytics under it.
        std::array<int64_t, 6> sum{};
        std::string analytics;
        // One slot more than there are firms lets partner numbers, which start at 1, be used as
        // indexes; slot 0 stays zero.
        net[size_t(f)][a].assign(size_t(firms) + 1, 0);
        for (int p = 1; p <= firms; ++p) {
          std::array<int64_t, 6> six{};
          // Two analytics in three get an amount from -1000.00 to 1000.00 in one of the six
          // columns. The next line adds up to 49.99 to a column in one case of four, perhaps the
          // same one, so some analytics stay at zero.
          if (random() % 3 != 0) six[random() % 6] = int64_t(random() % 200001) - 100000;
          if (random() % 4 == 0) six[random() % 6] += int64_t(random() % 5000);
          analytics += std::to_string(accounts[a]) + "." + std::to_string(p) + "\t\t0\t0";
          for (size_t i = 0; i < 6; ++i) {
            analytics += "\t" + ScaledText(six[i], 2, false);
            sum[i] += six[i];
            // Even columns are debits and odd ones credits. A negative credit thus counts as a
            // debit: -250 in column 1 adds 250 to the net.
            net[size_t(f)][a][size_t(p)] += i % 2 == 0 ? six[i] : -six[i];
          }
          analytics += "\n";
        }
        // The account's line must come before its analytics, but its sums are known only after
        // them, hence the separate string.
        text += std::to_string(accounts[a]) + "\tX\t" + std::to_string(sides[a]) + "\t1";
        for (const int64_t s : sum) text += "\t" + ScaledText(s, 2, false);
        text += "\n" + analytics;
      }
      g.Firm("F" + std::to_string(f + 1), text);
      // Firm number f + 1 gets partner number f + 1, so analytic p means the firm Fp in every
      // chart.
      settings += "partner " + std::to_string(f + 1) + " F" + std::to_string(f + 1) + "\r\n";
    }
    const auto sources = g.Report();
    ASSERT_NE(sources, nullptr);
    const EliminationSettingsRead read = DecodeEliminationSettings(settings, g.Paths());
    ASSERT_TRUE(read.Ok()) << read.message;
    const Eliminations eliminations = ComputeEliminations(*sources, read.settings);
    ASSERT_TRUE(eliminations.exact);

    // By hand: each pair of firms once on 4511, each ordered pair on 2671 against 1661.
    int64_t expected = 0;
    // Only balances of opposite sign match, and by the smaller one: 300 and -120 give 120, while
    // 300 and 120, or 300 and 0, give nothing.
    auto matched = [](int64_t a, int64_t b) { return (a > 0) == (b > 0) || a == 0 || b == 0 ? 0 : std::min(std::abs(a), std::abs(b)); };
    for (int a = 1; a <= firms; ++a) {
      for (int b = 1; b <= firms; ++b) {
        if (a == b) continue;
        // 4511 is paired with itself, so (a, b) and (b, a) would compare the same two balances; a
        // < b counts them once. On the next line, a's loan to b and b's loan to a are different
        // balances, so both orders count.
        if (a < b) expected += matched(net[size_t(a - 1)][0][size_t(b)], net[size_t(b - 1)][0][size_t(a)]);
        expected += matched(net[size_t(a - 1)][1][size_t(b)], net[size_t(b - 1)][2][size_t(a)]);
      }
    }
    Scaled eliminated = 0;
    for (const EliminationMatch& m : eliminations.matches) {
      EXPECT_EQ(m.difference, m.holderBalance + m.counterpartBalance);
      eliminated += m.eliminated;
    }
    EXPECT_EQ(eliminated, Scaled(expected));

    const ReportTable table = Worksheet(*sources, eliminations, true);
    ASSERT_FALSE(table.rows.empty());
    for (const ReportRow& row : table.rows) {
      const auto& x = row.amounts;
      // Nets are compared because a balance may change sides after eliminations. The rule is
      // checked on the total rows as well.
      EXPECT_EQ(x[4] - x[5], x[0] - x[1] + x[2] - x[3]) << row.key << " " << row.name;
    }
    const ReportRow& total = table.rows.back();
    ASSERT_EQ(total.kind, ReportRowKind::kGeneralTotal);
    // Each match books the same amount as a debit on one analytic and a credit on the other, so
    // the two columns agree. With all lines shown, each equals the sum by hand.
    EXPECT_EQ(total.amounts[2], total.amounts[3]);
    EXPECT_EQ(total.amounts[2], Scaled(expected));
  }
}

}  // namespace
