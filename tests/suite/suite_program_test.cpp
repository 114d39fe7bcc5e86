// The brolaj-suite program as a user runs it: arguments, exit codes, messages, files.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>

#include "suite/suite_program_run.h"
#include "support/temp_dir.h"
#include "support/balance_bytes.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

using suite_test::Outcome;

// The program's files go to work and the captured streams to io, so Entries sees nothing that the
// harness wrote.
class SuiteProgramTest : public ::testing::Test {
 protected:
  // When out is given, standard output goes there and the outcome's own out stays empty, because
  // RunSuite empties its capture file before the run.
  Outcome Suite(const std::vector<std::string>& args, const std::string& input = "", std::string out = "") {
    return suite_test::RunSuite(io, args, input, std::move(out));
  }
  // The names in the work directory: no temporary file may stay behind.
  std::set<std::string> Entries() {
    // Lists the top level only; files inside subdirectories do not appear.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(work.path())) names.insert(entry.path().filename().string());
    return names;
  }
  std::string File(const std::string& name) { return (work / name).string(); }

  TempDir io, work;
};

const std::string kText =
    "401\tFurnizori\t1\t1\t0\t1234.56\t0\t0\t0\t0\n"
    "401.1\tAlfă\t1\t0\t0\t1234.56\t0\t0\t0\t0\n"
    "5311\tCasa în lei\t0\t0\t250.5\t0\t0\t0\t0\t0\n";

TEST_F(SuiteProgramTest, WrongArgumentsShowTheUsageAndExitWith2) {
  // No command, an unknown one, too few and too many arguments, and a command in the wrong case,
  // since names are case-sensitive.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"frobnicate", "x"}, {"balance-write"}, {"balance-dump", "a", "b"}, {"demo"}, {"Demo", "x"}};
  for (const auto& args : cases) {
    const Outcome run = Suite(args);
    EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage: brolaj-suite balance-write FILE"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
  // Asked for, the usage goes to standard output with exit code 0; after a mistake it goes to
  // standard error with 2.
  const Outcome help = Suite({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage:"), std::string::npos);
  const Outcome version = Suite({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("brolaj-suite [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
}

TEST_F(SuiteProgramTest, BalanceWriteThenDumpGivesTheTextBack) {
  const Outcome write = Suite({"balance-write", File("CSimplu.dat")}, kText);
  EXPECT_EQ(write.code, 0) << write.err;
  EXPECT_EQ(write.out + write.err, "");
  const std::string file = ReadFile(File("CSimplu.dat"));

  const Outcome dump = Suite({"balance-dump", File("CSimplu.dat")});
  EXPECT_EQ(dump.code, 0) << dump.err;
  EXPECT_EQ(dump.out, kText);
  EXPECT_EQ(dump.err, "");

  // On Linux /dev/full opens normally and fails each write for lack of space, so the program must
  // notice a failed write of its output and not exit with 0.
  const Outcome full = Suite({"balance-dump", File("CSimplu.dat")}, "", "/dev/full");
  EXPECT_EQ(full.code, 1);
  EXPECT_NE(full.err.find("cannot write standard output: No space left on device"), std::string::npos) << full.err;

  // Writing the dumped text again must give the same bytes, so the text form loses nothing of this
  // balance.
  ASSERT_EQ(Suite({"balance-write", File("again.dat")}, dump.out).code, 0);
  EXPECT_EQ(ReadFile(File("again.dat")), file);
  EXPECT_EQ(Entries(), (std::set<std::string>{"CSimplu.dat", "again.dat"}));
}

TEST_F(SuiteProgramTest, RewritingKeepsTheFilesPermissions) {
  // The mask can be read only by setting it, so it is set to 0 and put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  ASSERT_EQ(Suite({"balance-write", File("b.dat")}, kText).code, 0);
  // A new file gets the usual mode: with a mask of 022, 0666 & ~022 = 0644.
  EXPECT_EQ(fs::status(File("b.dat")).permissions(), fs::perms(0666 & ~mask));
  fs::permissions(File("b.dat"), fs::perms(0640));
  // Empty input is valid and gives a balance without accounts. Its 9 bytes, checked below, show
  // that the file really was replaced while its mode stayed 0640.
  ASSERT_EQ(Suite({"balance-write", File("b.dat")}, "").code, 0);
  EXPECT_EQ(fs::status(File("b.dat")).permissions(), fs::perms(0640));
  EXPECT_EQ(fs::file_size(File("b.dat")), 9u);
}

TEST_F(SuiteProgramTest, MalformedLineWritesNothing) {
  ASSERT_EQ(Suite({"balance-write", File("CSimplu.dat")}, kText).code, 0);
  const std::string before = ReadFile(File("CSimplu.dat"));

  const Outcome run = Suite({"balance-write", File("CSimplu.dat")}, kText + "5311\tCasa\t0\t0\t1\t0\t0\t0\t0\t0\n");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("line 4: the account 5311 is given twice (first on line 3); nothing written to"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(ReadFile(File("CSimplu.dat")), before);

  // An analytic with no line for its parent 401 before it. The file did not exist, and the refusal
  // must not create it.
  EXPECT_EQ(Suite({"balance-write", File("new.dat")}, "401.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n").code, 1);
  EXPECT_EQ(Entries(), std::set<std::string>{"CSimplu.dat"});
}

TEST_F(SuiteProgramTest, FailedWriteIsReportedAndLeavesNoTemporaryFile) {
  Outcome run = Suite({"balance-write", File("missing/CSimplu.dat")}, kText);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("missing/CSimplu.dat"), std::string::npos) << run.err;

  // A directory with something in it cannot be replaced by a file, so the write fails at the
  // target itself and not for want of a parent directory.
  fs::create_directory(work / "CSimplu.dat");
  WriteFile(work / "CSimplu.dat" / "inside", "kept");
  run = Suite({"balance-write", File("CSimplu.dat")}, kText);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(work / "CSimplu.dat" / "inside"), "kept");
  // A temporary file left by either failed write in this directory would show up here.
  EXPECT_EQ(Entries(), std::set<std::string>{"CSimplu.dat"});
}

TEST_F(SuiteProgramTest, DumpOfAFileThatIsNoBalanceFails) {
  using namespace balance_bytes;
  const std::string good = Collection(0, 1, 1, "", 1);
  // Cut after 8 bytes, so the reader runs out of data.
  WriteFile(work / "short.dat", good.substr(0, 8));
  // A single account with no collection around it: a known type, but not the one a balance file
  // must begin with.
  WriteFile(work / "account.dat", Account(401, "", 0, 0, Amounts(kZero)));
  // The extra word in front is taken for the type number, hence the 50 in the message.
  WriteFile(work / "strings.dat", Word(50) + good);
  // The last case names the work directory itself, which exists but cannot be read as a file.
  const std::pair<std::string, std::string> cases[] = {{"none.dat", "No such file"},
                                                       {"short.dat", "truncated or damaged"},
                                                       {"account.dat", "not the account collection"},
                                                       {"strings.dat", "unknown type 50"},
                                                       {".", "Is a directory"}};
  for (const auto& [name, message] : cases) {
    const Outcome run = Suite({"balance-dump", File(name)});
    EXPECT_EQ(run.code, 1) << name;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }

  // Extra bytes after a complete balance bring a warning and not a failure: the exit code stays 0.
  WriteFile(work / "trailing.dat", good + "zz");

  const Outcome run = Suite({"balance-dump", File("trailing.dat")});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.err.find("warning: " + File("trailing.dat") + " holds 2 bytes after the balance"), std::string::npos)
      << run.err;
}

TEST_F(SuiteProgramTest, DemoIsForTheCurrentPeriodAndItsBalancesSurviveDumpAndWrite) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0 and tm_year from 1900. December 2026 gives 12, then 2026 & 0xFF = 234 and
  // 2026 >> 8 = 7, the year low byte first as in the period file.
  const std::string period = {char(local.tm_mon + 1), char((local.tm_year + 1900) & 0xFF),
                              char((local.tm_year + 1900) >> 8)};

  const Outcome run = Suite({"demo", File("demo")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(ReadFile(work / "demo" / "F0" / "Luna&an.Dat"), period);

  int balances = 0;
  // The copy is written to work, outside the tree being walked, so the iteration does not meet it.
  for (const auto& entry : fs::recursive_directory_iterator(work / "demo")) {
    const std::string name = entry.path().filename().string();
    if (name != "CSimplu.dat" && name != "CIntrusi.dat") continue;
    ++balances;
    EXPECT_EQ(ReadFile(entry.path().parent_path() / "Luna&an.Dat"), period);
    const Outcome dump = Suite({"balance-dump", entry.path().string()});
    ASSERT_EQ(dump.code, 0) << dump.err;
    ASSERT_EQ(Suite({"balance-write", File("copy.dat")}, dump.out).code, 0);
    EXPECT_EQ(ReadFile(File("copy.dat")), ReadFile(entry.path())) << entry.path();
  }
  // At least three firms with two balances each; without this a demo with no balances would pass
  // the loop unchecked.
  EXPECT_GE(balances, 6);

  WriteFile(work / "plain", "x");
  // The command refuses any root that is not an empty directory, although BuildDemoSuite itself
  // can run again over an existing demo.
  const Outcome onAFile = Suite({"demo", File("plain")});
  EXPECT_EQ(onAFile.code, 1);
  EXPECT_NE(onAFile.err.find("is not an empty directory"), std::string::npos) << onAFile.err;
  EXPECT_EQ(ReadFile(work / "plain"), "x");

  // A suite root already there is left as it is: its password and data stay.
  WriteFile(work / "demo" / "Driver.dat", "own password");
  const Outcome again = Suite({"demo", File("demo")});
  EXPECT_EQ(again.code, 1);
  EXPECT_NE(again.err.find("is not an empty directory"), std::string::npos) << again.err;
  EXPECT_EQ(ReadFile(work / "demo" / "Driver.dat"), "own password");
  // A directory that exists but is empty is accepted like a missing one.
  fs::create_directory(work / "empty");
  EXPECT_EQ(Suite({"demo", File("empty")}).code, 0);
  EXPECT_TRUE(fs::exists(work / "empty" / "F0" / "GRUP.BRL"));
}

}  // namespace
