// The brolaj-suite writers killed (SIGKILL) before each of their file calls: every file they
// write holds its old or its new bytes, never a torn mix, and what a killed write leaves
// beside it is only a temporary of the module's kind, which the next write removes. A
// read-only file is not replaced.
#include "suite/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <cstdlib>
#include <functional>
#include <map>

#include "balance/balance_account.h"
#include "suite/balance_file.h"
#include "suite/demo_suite.h"
#include "suite/list_settings_file.h"
#include "support/balance_bytes.h"
#include "support/kill_point.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::KillOutcome;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

using Contents = std::map<std::string, std::string>;  // file name in the folder: bytes

Contents FilesIn(const fs::path& folder) {
  Contents files;
  for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = ReadFile(e.path());
  return files;
}

// Whether `name` is a temporary beside one of `files`: NAME.~ and six letters or digits.
bool TemporaryOf(const std::string& name, const Contents& files) {
  for (const auto& [file, bytes] : files) {
    if (name.size() == file.size() + 8 && name.starts_with(file + ".~")) return true;
  }
  return false;
}

struct Writer {
  const char* what;
  fs::path folder;                      // where its files are
  Contents old;                         // what the folder holds before
  std::function<void()> write;          // the write of the new bytes
};

void CheckEveryKillPoint(const Writer& w) {
  SCOPED_TRACE(w.what);
  auto restore = [&] {
    for (const auto& [name, bytes] : w.old) WriteFile(w.folder / name, bytes);
  };
  restore();
  w.write();
  const Contents written = FilesIn(w.folder);
  ASSERT_NE(written, w.old);
  int n = 1;
  for (;; ++n) {
    restore();
    const KillOutcome outcome = testing_support::RunKilledAt(n, w.write);
    ASSERT_NE(outcome, KillOutcome::kFailed) << "at call " << n;
    if (outcome == KillOutcome::kFinished) break;
    for (const auto& [name, bytes] : FilesIn(w.folder)) {
      if (TemporaryOf(name, written)) continue;
      ASSERT_TRUE(written.contains(name)) << "killed at call " << n << ": " << name << " left";
      const auto old = w.old.find(name);
      EXPECT_TRUE(bytes == written.at(name) || (old != w.old.end() && bytes == old->second))
          << "killed at call " << n << ": " << name << " is torn";
    }
    w.write();  // the next write removes what the killed one left
    ASSERT_EQ(FilesIn(w.folder), written) << "after the kill at call " << n;
  }
  EXPECT_GT(n, 3) << "the write made file calls";
}

TEST(SuiteWritersTest, KilledBeforeAnyFileCallTheyLeaveTheOldOrTheNewFileAndNoLastingTemporary) {
  TempDir dir;
  // set-write, printer-write, password-write and bypass-write write their bytes with it.
  fs::create_directory(dir / "secret");
  CheckEveryKillPoint({"WriteFileAtomically", dir / "secret", {{"Driver.dat", "old scrambled password"}},
                       [&] { EXPECT_FALSE(brolaj::suite::WriteFileAtomically(dir / "secret" / "Driver.dat", "new")); }});

  // balance-write
  streams::TypeRegistry registry;
  brolaj::RegisterBalanceTypes(registry);
  using namespace balance_bytes;
  const std::string balanceBytes = Collection(1, 1, 1, Account(401, "Furn", 1, 1, Amounts(kOne), Collection(1, 1, 1, Account(1, "", 1, 0, Amounts(kZero)), 1)), 1);
  fs::create_directory(dir / "firma");
  WriteFile(dir / "firma" / "sursa.dat", balanceBytes);
  auto balance = brolaj::suite::ReadBalanceFile(dir / "firma" / "sursa.dat", registry);
  ASSERT_TRUE(balance.balance) << balance.error;
  fs::remove(dir / "firma" / "sursa.dat");
  CheckEveryKillPoint({"WriteBalanceFile", dir / "firma", {{"CSimplu.dat", "an older balance"}}, [&] {
                         EXPECT_FALSE(brolaj::suite::WriteBalanceFile(dir / "firma" / "CSimplu.dat", *balance.balance,
                                                                      registry));
                       }});

  // list-write: two files, each old or new.
  ASSERT_FALSE(brolaj::suite::BuildDemoSuite(dir / "demo", 12, 2026, registry));
  const Contents listFiles = FilesIn(dir / "demo" / "CONFIG.LST");
  auto settings = *brolaj::suite::ReadListSettings(dir / "demo", "Bala").settings;
  (*settings.columns)[2].Filter = ">0";
  CheckEveryKillPoint({"WriteListSettings", dir / "demo" / "CONFIG.LST", listFiles, [&] {
                         EXPECT_FALSE(brolaj::suite::WriteListSettings(dir / "demo", "Bala", settings));
                       }});
}

TEST(SuiteWritersTest, AReadOnlyFileIsNotReplaced) {
  TempDir dir;
  WriteFile(dir / "Driver.dat", "keep");
  fs::permissions(dir / "Driver.dat", fs::perms::owner_read);
  const auto error = brolaj::suite::WriteFileAtomically(dir / "Driver.dat", "new");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("read-only"), std::string::npos) << *error;
  EXPECT_EQ(ReadFile(dir / "Driver.dat"), "keep");
  EXPECT_EQ(FilesIn(dir.path()).size(), 1u);
}

// Each writer of the program: a temporary left beside its file by a killed save (here planted)
// goes at its next save, so none lasts.
TEST(SuiteWritersTest, EachWriterOfTheProgramRemovesTheTemporariesOfAKilledSave) {
  TempDir dir;
  auto suite = [&](const std::string& args, const std::string& input) {
    WriteFile(dir / "in", input);
    const std::string command = std::string(BROLAJ_SUITE_PROGRAM) + " " + args + " <'" + (dir / "in").string() +
                                "' >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args << ": " << ReadFile(dir / "err");
    return ReadFile(dir / "out");
  };
  const fs::path root = dir / "demo";
  suite("demo '" + root.string() + "'", "");
  auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
  const struct {
    std::string write;  // the command that writes
    std::string input;  // what it reads
    std::vector<fs::path> files;
  } writers[] = {
      {"set-write " + quoted(root / "F0" / "GRUP.BRL"), suite("set-dump " + quoted(root / "F0" / "GRUP.BRL"), ""),
       {root / "F0" / "GRUP.BRL"}},
      {"balance-write " + quoted(root / "FIRMA1" / "CSimplu.dat"),
       suite("balance-dump " + quoted(root / "FIRMA1" / "CSimplu.dat"), ""), {root / "FIRMA1" / "CSimplu.dat"}},
      {"list-write " + quoted(root) + " Bala", suite("list-dump " + quoted(root) + " Bala", ""),
       {root / "CONFIG.LST" / "ConBala.dat", root / "CONFIG.LST" / "ColBala.dat"}},
      {"printer-write " + quoted(root / "LASER.IMP"), suite("printer-dump " + quoted(root / "LASER.IMP"), ""),
       {root / "LASER.IMP"}},
      {"password-write " + quoted(root), "demo65\n", {root / "Driver.dat"}},
      {"bypass-write " + quoted(root), "Cheie=Rapida\n", {root / "Bypass.dat"}},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.write);
    for (const fs::path& file : w.files) WriteFile(file.string() + ".~K1LL3D", "half a file");
    suite(w.write, w.input);
    for (const fs::path& file : w.files) {
      EXPECT_TRUE(fs::exists(file));
      EXPECT_FALSE(fs::exists(file.string() + ".~K1LL3D"));
    }
  }
}

}  // namespace
