// A group of firms laid out in a temporary directory for the eliminations' tests, and the
// three-firm group whose figures the tests work out by hand: the parent M (partner 1) lends
// to F1 (partner 2) and borrows from F2 (partner 3), with interest; their 4511 balances match,
// differ by 0.01 or are held by one side only; N has no partner number.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/stream_types.h"
#include "balance/balance_report.h"
#include "balance/class_lists.h"
#include "balance/elimination_settings.h"
#include "data/working_period.h"
#include "print/list_setup.h"
#include "state/module_state.h"
#include "suite/balance_file.h"
#include "suite/balance_text.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace elimination_test {

namespace fs = std::filesystem;

inline brolaj::ColumnRecord Column(const char* type, uint8_t width, uint8_t kind) {
  brolaj::ColumnRecord c;
  c.DataType = type;
  c.ColumnWidth = width;
  c.TotalKind = kind;
  c.Header[0] = "\xB3" "X";
  return c;
}

// The list "Bala" with every column printed and 2 decimals.
inline brolaj::ListSetup BalaSetup() {
  brolaj::ListSetup setup;
  setup.ColumnFile = "CONFIG.LST\\ColBala.dat";
  setup.SettingsFile = "CONFIG.LST\\ConBala.dat";
  setup.ColumnsRead = true;
  setup.Columns = {Column("s", 20, brolaj::tkTotalLabel), Column("s", 8, brolaj::tkNoTotal)};
  for (int i = 0; i < 12; ++i) setup.Columns.push_back(Column("e", 16, brolaj::tkTotal));
  brolaj::ListCharacteristics page;
  page.DecimalCount = 2;
  page.SettingsTitle = "Balanta";
  setup.Page = page;
  return setup;
}

class Group {
 public:
  Group() : cd(dir.path()) {
    brolaj::RegisterStreamTypes();
    brolaj::CurrentMonth = 5;
    brolaj::CurrentYear = 2024;
    savedDataDir = brolaj::DataDir;
    brolaj::DataDir = dir.path().string();
    brolaj::ClassAnalyticList = brolaj::kInitialClassLists;
  }
  ~Group() { brolaj::DataDir = savedDataDir; }

  // A firm of the set in the directory `name`, with the balance in the suite's balance text.
  void Firm(const std::string& name, const std::string& balance) {
    const fs::path firm = dir / name;
    fs::create_directories(firm);
    auto parsed = brolaj::suite::ParseBalanceText(balance);
    ASSERT_TRUE(parsed.balance) << parsed.error;
    ASSERT_FALSE(brolaj::suite::WriteBalanceFile(firm / "CSimplu.dat", *parsed.balance));
    testing_support::WriteFile(firm / "Luna&an.Dat", "\x05\xE8\x07");
    testing_support::WriteFile(firm / "Modificat.dat", std::string(1, '\0'));
    table[++listed].SetPath(name);
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (int i = 1; i <= listed; ++i) paths.push_back(table[i].Path());
    return paths;
  }

  // The analytic balance of the set, made as the module makes it, answering `boxes` boxes.
  std::shared_ptr<const brolaj::ConsolidationSources> Report(int boxes = 0) {
    testing_support::WriteFile(dir / "GRUP.Brl", brolaj::EncodeSetFile(table));
    for (int i = 0; i < boxes; ++i) ui.Answer(brolaj::cmOK);
    brolaj::BalanceReport report(BalaSetup(), std::nullopt, "Balanta.txt");
    report.KeepSources();
    report.Create(brolaj::BalanceType::kAnalytic, "", "GRUP");
    brolaj::ReportTableSink sink;
    report.SetRowSink(&sink);
    report.Produce();
    report.Done();
    EXPECT_FALSE(report.Failed);
    rows = sink.TakeTable().rows;
    return report.Sources();
  }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
  brolaj::FirmTable table;
  int listed = 0;
  std::string savedDataDir;
  std::vector<brolaj::ReportRow> rows;
};

// Balance text: key, name, side, kind, then D1 C1 D2 C2 D3 C3; a synthetic account holds the
// sum of its analytics. Every firm keeps the chart of
// M, so that their charts have as many leaf accounts; F1 has no 1663 and one analytic, 4518.3,
// that M's chart lacks (the run leaves it out).
inline const std::string kParent =
    "1661\tCredite\t1\t1\t0\t5000\t0\t0\t0\t0\n"
    "1661.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "1661.3\tF2\t0\t0\t0\t5000\t0\t0\t0\t0\n"  // borrowed from F2
    "1663\tDobanzi\t1\t1\t0\t0\t0\t0\t0\t40\n"
    "1663.3\tF2\t0\t0\t0\t0\t0\t0\t0\t40\n"  // its interest
    "2671\tImprumuturi\t0\t1\t10000\t0\t0\t0\t0\t0\n"
    "2671.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2671.2\tF1\t0\t0\t10000\t0\t0\t0\t0\t0\n"  // lent to F1
    "2672\tDobanda\t0\t1\t0\t0\t0\t0\t150\t0\n"
    "2672.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2672.2\tF1\t0\t0\t0\t0\t0\t0\t150\t0\n"  // its interest, which F1 did not book
    "4511\tDecontari grup\t2\t1\t99\t0\t0\t300\t1200\t0\n"
    "4511.1\tpropriu\t0\t0\t99\t0\t0\t0\t0\t0\n"  // under its own number: ignored
    "4511.2\tF1\t0\t0\t0\t0\t0\t0\t1200\t0\n"
    "4511.3\tF2\t0\t0\t0\t0\t0\t300\t0\t0\n"
    "4518\tDobanzi grup\t2\t1\t20\t0\t0\t0\t0\t0\n"
    "4518.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "4518.2\tF1\t0\t0\t20\t0\t0\t0\t0\t0\n"
    "5121\tBanca\t0\t0\t20000\t0\t0\t0\t0\t0\n";
inline const std::string kFirm1 =
    "1661\tCredite\t1\t1\t0\t10000\t0\t0\t0\t0\n"
    "1661.1\tM\t0\t0\t0\t10000\t0\t0\t0\t0\n"
    "1661.3\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2671\tImprumuturi\t0\t1\t0\t0\t0\t0\t0\t0\n"
    "2671.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2671.2\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2672\tDobanda\t0\t1\t0\t0\t0\t0\t0\t0\n"
    "2672.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2672.2\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "4511\tDecontari grup\t2\t1\t0\t0\t0\t0\t800\t1199.99\n"
    "4511.1\tM\t0\t0\t0\t0\t0\t0\t0\t1199.99\n"
    "4511.2\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "4511.3\tF2\t0\t0\t0\t0\t0\t0\t800\t0\n"  // F2 holds nothing against it
    "4518\tDobanzi grup\t2\t1\t25\t0\t20\t0\t0\t0\n"
    "4518.1\tM\t0\t0\t0\t0\t20\t0\t0\t0\n"   // the same side as M's
    "4518.2\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "4518.3\tF2\t0\t0\t25\t0\t0\t0\t0\t0\n"  // left out of the sum
    "5121\tBanca\t0\t0\t500\t0\t0\t0\t0\t0\n";
inline const std::string kFirm2 =
    "1661\tCredite\t1\t1\t0\t0\t0\t0\t0\t0\n"
    "1661.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "1661.3\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "1663\tDobanzi\t1\t1\t0\t0\t0\t0\t0\t0\n"
    "1663.3\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2671\tImprumuturi\t0\t1\t5000\t0\t0\t0\t0\t0\n"
    "2671.1\tM\t0\t0\t5000\t0\t0\t0\t0\t0\n"
    "2671.2\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2672\tDobanda\t0\t1\t0\t0\t0\t0\t40\t0\n"
    "2672.1\tM\t0\t0\t0\t0\t0\t0\t40\t0\n"
    "2672.2\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "4511\tDecontari grup\t2\t1\t0\t0\t300\t0\t0\t0\n"
    "4511.1\tM\t0\t0\t0\t0\t300\t0\t0\t0\n"
    "4511.2\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "4511.3\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "4518\tDobanzi grup\t2\t1\t0\t25\t0\t0\t0\t0\n"
    "4518.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "4518.2\tF1\t0\t0\t0\t25\t0\t0\t0\t0\n"
    "5121\tBanca\t0\t0\t700\t0\t0\t0\t0\t0\n";
// A firm of the set without a partner number: what it holds takes part in no match.
inline const std::string kUnpaired =
    "1661\tCredite\t1\t1\t0\t0\t0\t0\t0\t0\n"
    "1661.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "1661.3\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "1663\tDobanzi\t1\t1\t0\t0\t0\t0\t0\t0\n"
    "1663.3\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2671\tImprumuturi\t0\t1\t0\t0\t0\t0\t0\t0\n"
    "2671.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2671.2\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2672\tDobanda\t0\t1\t0\t0\t0\t0\t0\t0\n"
    "2672.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2672.2\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "4511\tDecontari grup\t2\t1\t77\t0\t0\t0\t0\t0\n"
    "4511.1\tM\t0\t0\t77\t0\t0\t0\t0\t0\n"
    "4511.2\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "4511.3\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "4518\tDobanzi grup\t2\t1\t0\t0\t0\t0\t0\t0\n"
    "4518.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "4518.2\t\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "5121\tBanca\t0\t0\t1\t0\t0\t0\t0\t0\n";

inline const char* kSettingsText =
    "partner 1 M\r\n"
    "partner 2 F1\r\n"
    "partner 3 F2\r\n"
    "pair 4511 4511\r\n"
    "pair 2671 1661\r\n"
    "pair 2672 1663\r\n"
    "pair 4518 4518\r\n";

// The group M, F1, F2, N with its balance made; `sources` as the run kept them.
class ThreeFirmGroup {
 public:
  ThreeFirmGroup() {
    g.Firm("M", kParent);
    g.Firm("F1", kFirm1);
    g.Firm("F2", kFirm2);
    g.Firm("N", kUnpaired);
    sources = g.Report(1);  // the box on F1's 4518.3, which M's chart lacks
    const brolaj::EliminationSettingsRead read = brolaj::DecodeEliminationSettings(kSettingsText, g.Paths());
    EXPECT_TRUE(read.Ok()) << read.message;
    settings = read.settings;
  }

  Group g;
  std::shared_ptr<const brolaj::ConsolidationSources> sources;
  brolaj::EliminationSettings settings;
};

}  // namespace elimination_test
