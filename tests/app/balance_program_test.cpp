// brolaj-balance on the demo suite root: the report written where it is asked for, in both
// forms and both balance types, every refusal with exit status 1 and its message on one line
// of standard error, a written report with messages (3), notes that keep it 0, usage errors (2).
#include "app/balance_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/start_up.h"
#include "balance/balance_account.h"
#include "platform/dos/clock.h"
#include "platform/text/cp437.h"
#include "suite/demo_suite.h"
#include "suite/list_settings_file.h"
#include "support/temp_dir.h"

namespace {

using namespace brolaj;
using testing_support::ReadFile;
using testing_support::ScopedCurrentDir;
using testing_support::TempDir;
using testing_support::WriteFile;

std::string Contents(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string s;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) s.append(buffer, n);
  return s;
}

class BalanceProgramTest : public ::testing::Test {
 protected:
  BalanceProgramTest() : clock(dos::DateTime{.year = 2026, .month = 12, .day = 20, .hour = 10}), use(clock) {
    streams::TypeRegistry registry;
    RegisterBalanceTypes(registry);
    EXPECT_FALSE(suite::BuildDemoSuite(root(), 12, 2026, registry));
  }
  ~BalanceProgramTest() override {
    std::fclose(out);
    std::fclose(err);
  }
  std::filesystem::path root() const { return dir / "demo"; }

  // Runs the program from `start`.
  int Run(std::vector<std::string> args, const std::filesystem::path& start) {
    ScopedCurrentDir cd(start);
    const std::string savedRoot = SuiteRoot, savedData = DataDir;
    const int status = RunBalanceProgram(args, out, err);
    SuiteRoot = savedRoot;
    DataDir = savedData;
    return status;
  }
  int Run(std::vector<std::string> args) { return Run(std::move(args), root()); }
  std::string Err() { return Contents(err); }

  TempDir dir;
  dos::ManualClock clock;
  dos::ScopedClock use;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
};

TEST_F(BalanceProgramTest, WritesTheBalanceInF0OrWhereItIsAsked) {
  ASSERT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  EXPECT_EQ(Err(), "");
  const std::string report = ReadFile(root() / "F0" / "Balanta.txt");
  EXPECT_NE(report.find("TOTAL  CLASA 1"), std::string::npos);
  EXPECT_NE(report.find(" TOTAL GENERAL"), std::string::npos);
  EXPECT_NE(report.find("DIRECTOR GENERAL,"), std::string::npos);
  EXPECT_EQ(report.find("pag.1"), std::string::npos);  // the screen form has no page lines

  // From elsewhere, with the root and the set given from there; to standard output.
  ASSERT_EQ(Run({"--root", "demo", "--output", "-", "demo/F0/grup.brl"}, dir.path()), kBalanceExitWritten) << Err();
  EXPECT_EQ(Contents(out), report);
  // The synthetic balance shows fewer analytic lines (keys after a blank).
  ASSERT_EQ(Run({"--synthetic", "--output=../sint.txt", "F0/GRUP.BRL"}), kBalanceExitWritten);
  auto analyticLines = [](const std::string& text) {
    int n = 0;
    for (size_t at = 0; (at = text.find("\n\xB3 ", at)) != std::string::npos; ++at) ++n;
    return n;
  };
  EXPECT_GT(analyticLines(report), 0);
  EXPECT_LT(analyticLines(ReadFile(dir / "sint.txt")), analyticLines(report));
  // The print form: the firm's lines and page lines.
  ASSERT_EQ(Run({"--print-form", "--output=../print.txt", "F0/GRUP.BRL"}), kBalanceExitWritten);
  const std::string printed = ReadFile(dir / "print.txt");
  EXPECT_NE(printed.find("pag.1/20.12.2026"), std::string::npos);
  EXPECT_NE(printed.find(" TOTAL GENERAL"), std::string::npos);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(root() / "F0")) left.push_back(e.path().filename());
  EXPECT_EQ(left.size(), 7u);  // the demo's six files and Balanta.txt: nothing else was written
}

TEST_F(BalanceProgramTest, RefusalsExitWithOneAndTheModulesMessage) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    std::string setFile;
    std::string message;
    bool reportRun;  // the report was begun: no earlier balance survives
  } cases[] = {
      {"wrong extension", [](auto& r) { WriteFile(r / "F0" / "GRUP.TXT", ""); }, "F0/GRUP.TXT",
       "brolaj-balance: Eroare: Acesta nu este fisier de BROLARE...\n", false},
      {"missing set", [](auto&) {}, "F0/LIPSA.BRL", "brolaj-balance: Eroare: Nu gasesc fisierul de brolare: / ", false},
      {"error mark", [](auto& r) { WriteFile(r / "FIRMA3" / "error.!!!", ""); }, "F0/GRUP.BRL",
       "brolaj-balance: Informatie: Pericol de eroare la: / ..\\FIRMA3", true},
      {"month differs", [](auto& r) { WriteFile(r / "FIRMA2" / "Luna&an.Dat", std::string("\x0B\xEA\x07", 3)); },
       "F0/GRUP.BRL", "Data curenta necorelata...", true},
      {"no column file", [](auto& r) { std::filesystem::remove(r / "CONFIG.LST" / "ColBala.dat"); },
       "F0/GRUP.BRL", "ColBala.dat", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root());
    streams::TypeRegistry registry;
    RegisterBalanceTypes(registry);
    ASSERT_FALSE(suite::BuildDemoSuite(root(), 12, 2026, registry));
    c.damage(root());
    WriteFile(root() / "F0" / "Balanta.txt", "the balance of another group");
    std::rewind(err);
    EXPECT_EQ(Run({c.setFile}), kBalanceExitRefused);
    const std::string said = Err();
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    EXPECT_EQ(said.find('\r'), std::string::npos);
    const std::string left = ReadFile(root() / "F0" / "Balanta.txt");
    EXPECT_EQ(left.find("another group") == std::string::npos, c.reportRun) << left;
    EXPECT_EQ(left.find("TOTAL"), std::string::npos);
    std::fclose(err);
    err = std::tmpfile();
  }
}

TEST_F(BalanceProgramTest, MessagesOfAWrittenReportExitWithThreeNotesWithZero) {
  suite::ListSettings settings = *suite::ReadListSettings(root(), "Bala").settings;
  (*settings.columns)[2].Filter = ">0";
  ASSERT_FALSE(suite::WriteListSettings(root(), "Bala", settings));
  EXPECT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitPartial);
  EXPECT_EQ(Err(), "brolaj-balance: Atentie: LISTA FILTRATA ! / Filtru (Col.3: >0)\n");

  std::fclose(err);
  err = std::tmpfile();
  (*settings.columns)[2].Filter = "";
  ASSERT_FALSE(suite::WriteListSettings(root(), "Bala", settings));
  std::filesystem::remove(root() / "F0" / "Luna&an.Dat");
  EXPECT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitWritten);
  EXPECT_EQ(Err(), "brolaj-balance: Nota: lipseste Luna&an.Dat: se lucreaza pe Ian 1995\n");
  EXPECT_FALSE(std::filesystem::exists(root() / "F0" / "Luna&an.Dat"));  // nothing asked, nothing written
}

TEST_F(BalanceProgramTest, UsageErrorsHelpAndVersion) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"--bogus", "F0/GRUP.BRL"}, {"a.brl", "b.brl"}, {"--root"}, {"--output=", "F0/GRUP.BRL"}}) {
    EXPECT_EQ(Run(args), kBalanceExitUsage) << (args.empty() ? "" : args[0]);
  }
  EXPECT_NE(Err().find("usage: brolaj-balance"), std::string::npos);
  EXPECT_EQ(Run({"--help"}), kBalanceExitWritten);
  const std::string help = Contents(out);
  for (const char* word : {"--synthetic", "--print-form", "--root", "--output", "--version", "Exit status: 0", " 3 ",
                           " 1 ", " 2 "})
    EXPECT_NE(help.find(word), std::string::npos) << word;
  EXPECT_EQ(Run({"--version"}), kBalanceExitWritten);
  EXPECT_NE(Contents(out).find("brolaj-balance Brolaj"), std::string::npos);
}

}  // namespace
