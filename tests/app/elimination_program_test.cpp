// brolaj-balance --eliminations on the three-firm group: the worksheet to --output with the
// figures worked out by hand, Balanta.txt left alone, the reconciliation list to
// --differences (all of it or the differences only), exit 3 while differences remain and 0
// when none do, a missing or bad settings file refused with exit 1 and its line named, an
// export of both, and the options' usage errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/balance_program.h"
#include "app/balance_program_run.h"
#include "balance/balance_account.h"
#include "balance/elimination_group.h"
#include "data/password_file.h"
#include "platform/dos/clock.h"
#include "state/module_state.h"
#include "suite/balance_file.h"
#include "suite/balance_text.h"
#include "suite/demo_balance_list.h"
#include "suite/set_text.h"
#include "support/temp_dir.h"

namespace {

using namespace brolaj;
using testing_support::ReadFile;
using testing_support::ScopedCurrentDir;
using testing_support::WriteFile;

// The cells of the framed lines of `text` that hold figures, each without its blanks.
std::vector<std::string> FramedLines(const std::string& text) {
  // Splits at CR LF and keeps only lines that open with a vertical frame character and hold ".00"
  // somewhere, which leaves out headings, rules and messages. A row whose amounts all had other
  // cents would be left out too.
  std::vector<std::string> rows;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end - start);
    // A last line without CR LF moves start to the end of the text, which ends the loop.
    start = end == std::string::npos ? text.size() : end + 2;
    if (line.empty() || (line[0] != '\xB3' && line[0] != '\xBA') || line.find(".00") == std::string::npos) continue;
    std::string row, cell;
    // Starts past the left border; a cell is added only when the border on its right is reached,
    // so anything after the last border is dropped.
    for (size_t i = 1; i < line.size(); ++i) {
      if (line[i] != '\xB3' && line[i] != '\xBA') {
        cell += line[i];
        continue;
      }
      // For a cell of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
      // whole cell is erased.
      cell.erase(cell.find_last_not_of(' ') + 1);
      cell.erase(0, cell.find_first_not_of(' '));
      // An empty cell inside the row still gets its separator, hence "TOTAL GENERAL||" and the
      // closing "|" of rows with a blank last cell. An empty first cell would leave no trace.
      row += (row.empty() ? "" : "|") + cell;
      cell.clear();
    }
    rows.push_back(row);
  }
  return rows;
}

// Each test gets its own directory with the set in F0 and the four firms beside it. Tests change
// the starting state by calling Firm or Settings again before Program.
class EliminationProgramTest : public ::testing::Test {
 protected:
  EliminationProgramTest() : clock(dos::DateTime{.year = 2026, .month = 12, .day = 20, .hour = 10}), use(clock) {
    // Must come before the Firm calls, which write their balances through this registry.
    RegisterBalanceTypes(registry);
    EXPECT_FALSE(suite::AddDemoBalanceFiles(dir.path()));
    Firm("M", elimination_test::kParent);
    Firm("F1", elimination_test::kFirm1);
    Firm("F2", elimination_test::kFirm2);
    Firm("N", elimination_test::kUnpaired);
    const auto set = suite::ParseSetText("Grup\t0\n..\\M\t0\n..\\F1\t0\n..\\F2\t0\n..\\N\t0\n");
    EXPECT_TRUE(set.bytes) << set.error;
    WriteFile(dir / "F0" / "GRUP.BRL", set.bytes.value_or(""));
    // Month 0x0B is 11, then the year low byte first: 0x07EA is 2026. Each firm's folder gets the
    // same three bytes.
    WriteFile(dir / "F0" / "Luna&an.Dat", std::string("\x0B\xEA\x07", 3));
    // Has to match the password that Program passes as its input text.
    WriteFile(dir / "Driver.dat", ScramblePassword("Trei3"));
    // N is in the set but gets no partner number here; the first test relies on the message this
    // causes.
    Settings(
        "partner 1 ..\\M\r\npartner 2 ..\\F1\r\npartner 3 ..\\F2\r\n"
        "pair 4511 4511\r\npair 2671 1661\r\npair 2672 1663\r\npair 4518 4518\r\n");
  }
  // Stays void because ASSERT_FALSE returns from the function; a failure leaves only this helper,
  // and the caller goes on.
  void Firm(const std::string& name, const std::string& balance) {
    std::filesystem::create_directories(dir / name);
    ASSERT_FALSE(suite::WriteBalanceFile(dir / name / "CSimplu.dat", *suite::ParseBalanceText(balance).balance,
                                         registry));
    WriteFile(dir / name / "Luna&an.Dat", std::string("\x0B\xEA\x07", 3));  // November 2026
    // Built by count, since a plain "\0" literal would convert to an empty string.
    WriteFile(dir / name / "Modificat.dat", std::string(1, '\0'));
  }
  void Settings(const std::string& text) { WriteFile(dir / "F0" / "GRUP.ELM", text); }

  using Outcome = balance_run::Outcome;
  // Takes the arguments by value, so the caller's list stays as it was; the set's path goes last,
  // after the options.
  Outcome Program(std::vector<std::string> args) {
    args.insert(args.begin(), "--password-file=-");
    args.push_back("F0/GRUP.BRL");
    return balance_run::Run(args, dir.path(), "Trei3\n");
  }

  testing_support::TempDir dir;
  // Declared before use, which is constructed from it and so is destroyed first.
  dos::ManualClock clock;
  dos::ScopedClock use;
  streams::TypeRegistry registry;
};

TEST_F(EliminationProgramTest, TheWorksheetGoesToTheOutputAndExitsWithThreeWhileDifferencesRemain) {
  const Outcome run = Program({"--eliminations"});
  EXPECT_EQ(run.status, kBalanceExitPartial) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "F0" / "Balanta.txt"));
  const std::string worksheet = ReadFile(dir / "F0" / "Elimin.txt");
  const std::vector<std::string> rows = FramedLines(worksheet);
  ASSERT_FALSE(rows.empty()) << worksheet;
  // The credit of 15000.00 meets an elimination debit of the same size, leaving zero on both
  // sides.
  EXPECT_EQ(rows.front(), "1661|Credite|0.00|15000.00|15000.00|0.00|0.00|0.00");
  EXPECT_NE(std::find(rows.begin(), rows.end(), "4511.2|F1|1200.00|0.00|0.00|1199.99|0.01|0.00"), rows.end());
  // 16166.01 - 15040.00 = 1126.01 debit; the eliminations add 16539.99 to both sides and so leave
  // that balance unchanged.
  EXPECT_EQ(rows.back(), "TOTAL GENERAL||16166.01|15040.00|16539.99|16539.99|1126.01|0.00");

  // To standard output, every line, with the reconciliation list's differences to a file.
  const Outcome all = Program({"--eliminations", "--all-lines", "--output=-", "--differences=F0/dif.txt",
                               "--differences-only"});
  EXPECT_EQ(all.status, kBalanceExitPartial) << all.err;
  const std::vector<std::string> allRows = FramedLines(all.out);
  EXPECT_NE(std::find(allRows.begin(), allRows.end(), "5121|Banca|21201.00|0.00|0.00|0.00|21201.00|0.00"),
            allRows.end());
  const std::string differences = ReadFile(dir / "F0" / "dif.txt");
  EXPECT_NE(differences.find("Firma ..\\N nu are numar de partener: nu intra in eliminari."), std::string::npos);
  const std::vector<std::string> open = FramedLines(differences);
  // Seven differences and the total row.
  ASSERT_EQ(open.size(), 8u) << differences;
  // 1200.00 - 1199.99 leaves 0.01; the smaller amount, 1199.99, is what gets eliminated.
  EXPECT_EQ(open[0], "..\\M > ..\\F1|4511.2 / 4511.1|1200.00|-1199.99|1199.99|0.01|");
  // 2195.00 - 1204.99 = 990.01.
  EXPECT_EQ(open.back(), "TOTAL GENERAL||2195.00|-1204.99|1199.99|990.01|");
}

TEST_F(EliminationProgramTest, MatchingBalancesExitWithZero) {
  // F1 without the analytic M's chart lacks, whose leaving out is a message of its own.
  std::string firm1 = elimination_test::kFirm1;
  const std::string leftOut = "4518.3\tF2\t0\t0\t25\t0\t0\t0\t0\t0\n";
  // Stops here if the shared text changes, because replace would throw on a position of npos.
  ASSERT_NE(firm1.find(leftOut), std::string::npos);
  firm1.replace(firm1.find(leftOut), leftOut.size(), "");
  Firm("F1", firm1 + "1663\tDobanzi\t1\t0\t0\t0\t0\t0\t0\t0\n");
  // F1 gets no partner number, and the pairs 4511 and 4518 are gone, so the 0.01 between M and F1
  // no longer counts.
  Settings("partner 1 ..\\M\r\npartner 3 ..\\F2\r\npair 2671 1661\r\npair 2672 1663\r\n");
  const Outcome run = Program({"--eliminations", "--output=-", "--differences=-"});
  // Both lists go to the same output, and "TOTAL GENERAL" can come from either; the "..\F2 > ..\M"
  // row belongs to the reconciliation list.
  EXPECT_EQ(run.status, kBalanceExitWritten) << run.err;
  EXPECT_NE(run.out.find("TOTAL GENERAL"), std::string::npos);
  EXPECT_NE(run.out.find("..\\F2 > ..\\M"), std::string::npos);
}

TEST_F(EliminationProgramTest, AMissingOrBadSettingsFileIsRefusedWithItsLine) {
  std::filesystem::remove(dir / "F0" / "GRUP.ELM");
  const Outcome missing = Program({"--eliminations"});
  EXPECT_EQ(missing.status, kBalanceExitRefused);
  EXPECT_NE(missing.err.find("Nu exista fisierul de eliminari"), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("Nu se face nicio eliminare."), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "F0" / "Elimin.txt"));

  Settings("partner 1 ..\\M\r\n# F1\r\npartner 1 ..\\F1\r\n");
  const Outcome twice = Program({"--eliminations"});
  EXPECT_EQ(twice.status, kBalanceExitRefused);
  EXPECT_NE(twice.err.find("linia 3: numarul de partener 1 este dat de doua ori"), std::string::npos) << twice.err;

  Settings("partner 1 ..\\M\r\npartner 2 ..\\ALTA\r\n");
  EXPECT_NE(Program({"--eliminations"}).err.find("linia 2: firma ..\\ALTA nu este in set"), std::string::npos);
}

TEST_F(EliminationProgramTest, TheSettingsFileCannotTakeAnOutput) {
  const std::string settings = ReadFile(dir / "F0" / "GRUP.ELM");
  // The lower-case spelling must be refused as well, and the settings must still read the same
  // after each run.
  for (const char* option : {"--output=F0/grup.elm", "--differences=F0/GRUP.ELM"}) {
    const Outcome run = Program({"--eliminations", option});
    EXPECT_EQ(run.status, kBalanceExitRefused) << option << " " << run.err;
    EXPECT_EQ(ReadFile(dir / "F0" / "GRUP.ELM"), settings) << option;
  }
}

TEST_F(EliminationProgramTest, BothListsInAnExportFormat) {
  const Outcome run = Program({"--eliminations", "--format=csv", "--output=-", "--differences=F0/dif.json"});
  EXPECT_EQ(run.status, kBalanceExitPartial) << run.err;
  EXPECT_NE(run.out.find("4511.2"), std::string::npos);
  EXPECT_NE(run.out.find("1199.99"), std::string::npos);
  // Checks only that the account reached the second file, not which format it was written in.
  EXPECT_NE(ReadFile(dir / "F0" / "dif.json").find("4518.3"), std::string::npos);
}

TEST_F(EliminationProgramTest, TheEliminationOptionsUsageErrors) {
  // The first list spells out its type because the loop deduces the element type from it; bare
  // braces give none. The cases are two options without --eliminations, --differences-only without
  // --differences, and xlsx with the differences sent to standard output.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--all-lines"}, {"--differences=-"}, {"--eliminations", "--differences-only"},
        {"--eliminations", "--format=xlsx", "--differences=-"}}) {
    const Outcome run = Program(args);
    EXPECT_EQ(run.status, kBalanceExitUsage) << args[0] << " " << run.err;
  }
}

}  // namespace
