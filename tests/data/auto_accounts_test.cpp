// "AutoCont.dat": read in file order with the transfer entries' check, created when missing,
// completed (and its old form kept as "AutoCont.bak") when it holds 37 records or fewer, and
// never written over when it cannot be read or its backup cannot be made.
#include "data/auto_accounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// A length byte, the text, then zeros up to 21 bytes, which leaves room for 20 characters. A
// longer text would be cut by the resize while its length byte still gave the full length.
std::string Field(const std::string& text) {
  std::string field(1, char(text.size()));
  field += text;
  field.resize(21, '\0');
  return field;
}

// Title and account together make a record of 42 bytes.
std::string Record(const std::string& title, const std::string& account) { return Field(title) + Field(account); }

// `count` records of another module, "Cont n" with account "9n" for record n (from 1).
std::string OtherModuleFile(int count) {
  // Accounts begin with "9", so the check for accounts beginning with "37" leaves these records
  // alone: record 37 has account "937".
  std::string file;
  for (int n = 1; n <= count; ++n) file += Record("Cont " + std::to_string(n), "9" + std::to_string(n));
  return file;
}

// Entry n (from 1) of the table, and of the defaults (their bytes are checked in the test of a
// new firm directory).
std::string Entry(int n) {
  const auto& record = brolaj::AutoAccounts.at(size_t(n - 1));
  return std::string(record.begin(), record.end());
}

std::string Default(int n) {
  const auto record = brolaj::DefaultAutoAccounts().at(size_t(n - 1));
  return std::string(record.begin(), record.end());
}

// All 40 entries in order, 1680 bytes, in the same form as the file so that the two can be
// compared directly.
std::string Table() {
  std::string table;
  for (int n = 1; n <= 40; ++n) table += Entry(n);
  return table;
}

// `AutoAccounts` is a global that loading changes, so the destructor puts the defaults back for
// the next test. Loading finds "AutoCont.dat" through the current directory, which `cd` sets from
// `dir`; hence the order of the two members.
class AutoAccountsTest : public ::testing::Test {
 protected:
  AutoAccountsTest() : cd(dir.path()) {}
  ~AutoAccountsTest() override { brolaj::AutoAccounts = brolaj::DefaultAutoAccounts(); }

  // Names are sorted because the directory iterator gives them in no fixed order. Comparing the
  // whole list also catches a stray backup or temporary file.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
};

TEST_F(AutoAccountsTest, FileOf38RecordsIsReadAndLeftAlone) {
  // 38 is the smallest count that is not completed: entries 39 and 40 keep their defaults in the
  // table, but the file does not grow.
  const std::string file = OtherModuleFile(38);
  WriteFile(dir / "AutoCont.dat", file);
  brolaj::LoadAutoAccounts();
  EXPECT_EQ(Table(), file + Default(39) + Default(40));
  EXPECT_EQ(ReadFile(dir / "AutoCont.dat"), file);
  EXPECT_EQ(Files(), std::vector<std::string>{"AutoCont.dat"});
  EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(AutoAccountsTest, TransferEntryIsNotTakenFromAMerchandiseAccount) {
  // Records 34 and 38 hold accounts beginning with "37"; record 36 one beginning with "3".
  std::string file = OtherModuleFile(33) + Record("Marfa magaz-baza", "371.02") + Record("a", "35") +
                     Record("b", "3") + Record("c", "37") + Record("d", "37x") + Record("e", "39") +
                     Record("f", "40") + Record("extra", "41");
  WriteFile(dir / "AutoCont.dat", file);
  brolaj::LoadAutoAccounts();
  // Entries 34 and 38 keep their whole default record, title included, because "371.02" and "37x"
  // are refused. Record 37, whose account is exactly "37", is taken as it stands, and so is "3" in
  // record 36. The 41st record has no place in the table.
  EXPECT_EQ(Table(), OtherModuleFile(33) + Default(34) + Record("a", "35") + Record("b", "3") + Record("c", "37") +
                         Default(38) + Record("e", "39") + Record("f", "40"));
  EXPECT_EQ(ReadFile(dir / "AutoCont.dat"), file);  // records after the 40th are not touched either
}

TEST_F(AutoAccountsTest, MissingFileIsCreatedFromTheTable) {
  // The table still holds the defaults here, so the new file has all 40 of them. With no old file
  // there is nothing to back up, hence no "AutoCont.bak".
  brolaj::LoadAutoAccounts();
  std::string defaults;
  for (int n = 1; n <= 40; ++n) defaults += Default(n);
  EXPECT_EQ(ReadFile(dir / "AutoCont.dat"), defaults);
  EXPECT_EQ(Files(), std::vector<std::string>{"AutoCont.dat"});
}

TEST_F(AutoAccountsTest, ShortFileKeepsItsRecordsAndIsKeptAsBackup) {
  // 37 records, the most a short file holds; 35 with part of a 36th; none at all.
  struct Case {
    std::string file;
    int records;
  };
  // The second file has 35 * 42 + 20 = 1490 bytes. Its 20 odd bytes are not taken as a record:
  // entry 36 comes from the defaults, and only the backup still has those bytes.
  for (const auto& [file, records] : std::vector<Case>{{OtherModuleFile(37), 37},
                                                      {OtherModuleFile(35) + std::string(20, 'x'), 35},
                                                      {"", 0}}) {
    // The pass before leaves its records in the global table. Without this reset, entries 36 and
    // 37 of the first file could pass for defaults in the second pass.
    brolaj::AutoAccounts = brolaj::DefaultAutoAccounts();
    WriteFile(dir / "AutoCont.dat", file);
    // Removed so that the backup checked below can only come from this pass; removing a file that
    // does not exist is no error here.
    std::filesystem::remove(dir / "AutoCont.bak");
    brolaj::LoadAutoAccounts();
    std::string expected = OtherModuleFile(records);
    for (int n = records + 1; n <= 40; ++n) expected += Default(n);
    EXPECT_EQ(ReadFile(dir / "AutoCont.dat"), expected) << records;
    EXPECT_EQ(Table(), expected) << records;
    EXPECT_EQ(ReadFile(dir / "AutoCont.bak"), file) << records;
    EXPECT_EQ(Files(), (std::vector<std::string>{"AutoCont.bak", "AutoCont.dat"})) << records;
  }
  EXPECT_EQ(ui.beeps(), 0);
}

// Puts a file system with injected faults over the real one. `use` refers to `faults`, so it is
// declared after it and destroyed before it.
class FailingAutoAccountsTest : public AutoAccountsTest {
 protected:
  FailingAutoAccountsTest() : faults(dos::PosixFileSystem::Instance()), use(faults) {}
  dos::FaultFileSystem faults;
  dos::ScopedFileSystem use;
};

TEST_F(FailingAutoAccountsTest, FileThatCannotBeReadOrBackedUpIsNotWrittenOver) {
  // Ten records would normally be completed and written back, so an unchanged file shows that the
  // failure stopped the write.
  const std::string file = OtherModuleFile(10);
  struct Case {
    const char* what;
    dos::Fault fault;
  };
  for (const auto& [what, fault] : std::vector<Case>{
           {"open", {.operation = dos::Operation::kOpen, .error = dos::kAccessDenied, .pathPart = "AutoCont.dat"}},
           {"read", {.operation = dos::Operation::kRead, .error = dos::kReadFault, .pathPart = "AutoCont.dat"}},
           {"backup", {.operation = dos::Operation::kCreate, .error = dos::kAccessDenied, .pathPart = "AutoCont.bak"}},
       }) {
    WriteFile(dir / "AutoCont.dat", file);
    // The beep count runs on over the passes, so each pass compares with its own starting value.
    const int beeps = ui.beeps();
    faults.Inject(fault);
    brolaj::LoadAutoAccounts();
    EXPECT_EQ(ReadFile(dir / "AutoCont.dat"), file) << what;
    EXPECT_EQ(ui.beeps() - beeps, 3) << what;
    EXPECT_EQ(Files(), std::vector<std::string>{"AutoCont.dat"}) << what;
  }
}

TEST_F(FailingAutoAccountsTest, FailedWriteBeepsThreeTimesAndKeepsTheOldFile) {
  const std::string file = OtherModuleFile(5);
  // One fault for each stage of replacing a file: creating, writing and renaming. The table holds
  // 40 default records against the file's 5, so a write that got through would show in the
  // comparison.
  for (const dos::Operation operation : {dos::Operation::kCreate, dos::Operation::kWrite, dos::Operation::kRename}) {
    WriteFile(dir / "AutoCont.dat", file);
    const int beeps = ui.beeps();
    faults.Inject({.operation = operation, .error = dos::kAccessDenied, .pathPart = "AutoCont.dat"});
    brolaj::WriteAutoAccounts();
    EXPECT_EQ(ReadFile(dir / "AutoCont.dat"), file);
    EXPECT_EQ(ui.beeps() - beeps, 3);
    EXPECT_EQ(Files(), std::vector<std::string>{"AutoCont.dat"});  // no temporary file left
  }
}

}  // namespace
