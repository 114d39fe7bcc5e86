/*
 * Checks how object collections are saved, loaded, backed up and erased, by comparing the bytes on
 * disk, the messages shown and the collection that comes back. The byte helpers spell out the
 * expected file by hand, so a change of format shows up even where writing and reading still agree
 * with each other. The tests run in a temporary current directory with ScriptedUserInterface in
 * place of the user, and answers are queued before the call that asks. FailingSaveTest adds a file
 * system that fails on demand, over an X.dat and an X.bak already there, to show what survives.
 */
#include "data/collection_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "app/stream_types.h"
#include "balance/balance_file.h"
#include "data/fatal_error.h"
#include "data/file_access.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/balance_bytes.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

using brolaj::cmCancel;
using brolaj::cmNo;
using brolaj::cmOK;
using brolaj::cmYes;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Takes ints so that bytes above 127 and halves of a number need no cast at the call; char(v)
// keeps the low eight bits.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

const std::string kZeroAmounts(60, '\0');

// An account record: id 60003, number, no name, side 0, kind 0, zero amounts, no analytics.
std::string Account(uint16_t number) {
  // The number goes low byte first: 401 is 0x0191 and gives 0x91, 0x01. The record is 9 + 60 + 2 =
  // 71 bytes long, which the tests that cut a file short build on.
  return Bytes({0x63, 0xEA, number & 0xFF, number >> 8, 0, 0, 0, 0, 0}) + kZeroAmounts + Bytes({0, 0});
}

std::unique_ptr<brolaj::BalanceAccount> NewAccount(uint16_t number) {
  auto a = std::make_unique<brolaj::BalanceAccount>();
  a->Number = number;
  return a;
}

// The limit and delta of 256 reappear as the bytes 0, 1, 0, 1 in the header of SettingsFile, so
// the two have to change together.
std::unique_ptr<streams::TCollection> Settings(std::initializer_list<uint16_t> numbers) {
  auto c = std::make_unique<streams::TCollection>(256, 256);
  for (uint16_t n : numbers) c->Insert(NewAccount(n));
  return c;
}

class CollectionFileTest : public ::testing::Test {
 protected:
  // The types must be registered before a collection is stored or read by its type id. The
  // constructor runs for each test, so one process may repeat the registration.
  CollectionFileTest() : cd(dir.path()) { brolaj::RegisterStreamTypes(); }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    // directory_iterator gives the names in no fixed order; sorting makes them comparable with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The plain collection file that Settings(numbers) gives.
  static std::string SettingsFile(std::initializer_list<uint16_t> numbers) {
    // Eight bytes of header: id 40000 (0x9C40, low byte first), count, limit and delta. The high
    // byte of the count is fixed at 0, so this holds up to 255 accounts. Two accounts give 8 + 2 *
    // 71 = 150 bytes.
    std::string bytes = Bytes({0x40, 0x9C, int(numbers.size()), 0, 0, 1, 0, 1});
    for (uint16_t n : numbers) bytes += Account(n);
    return bytes;
  }

  // dir has to stay ahead of cd: members are built in this order and cd needs the path. In
  // reverse, cd is destroyed while the directory still exists.
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
};

TEST_F(CollectionFileTest, PlainCollectionIsSavedUnderTheSuiteIdAndReadBack) {
  auto collection = Settings({401, 5121});
  // The save takes the pointer by reference and empties it, so the caller has no collection left
  // afterwards.
  EXPECT_TRUE(brolaj::SaveCollectionFile(collection, "X.dat"));
  EXPECT_EQ(collection, nullptr);
  EXPECT_EQ(ReadFile(dir / "X.dat"), SettingsFile({401, 5121}));
  EXPECT_EQ(ui.notices(), std::vector<std::string>{"STOCARE DATE IN COLECTIA:|X.dat"});
  EXPECT_FALSE(ui.noticeVisible());
  EXPECT_FALSE(ui.busyVisible());
  EXPECT_EQ(Files(), std::vector<std::string>{"X.dat"});  // no backup of a file that was not there

  auto back = brolaj::InitCollectionFile("X.dat");
  ASSERT_EQ(back->Count(), 2);
  // The cast is unchecked; it holds because the saved items were BalanceAccount objects.
  EXPECT_EQ(static_cast<brolaj::BalanceAccount*>(back->At(1))->Number, 5121);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CollectionFileTest, RootWithThePlatformIdLoadsAsAPlainCollection) {
  // Id 50 (0x32) at the root instead of the 40000 that a save writes, then count, limit and delta
  // of 1.
  WriteFile(dir / "X.dat", Bytes({0x32, 0, 1, 0, 1, 0, 1, 0}) + Account(7));
  auto collection = brolaj::InitCollectionFile("X.dat");
  ASSERT_EQ(collection->Count(), 1);
  // typeid looks at the object itself, so a class derived from TCollection would fail here.
  EXPECT_EQ(typeid(*collection), typeid(streams::TCollection));
}

TEST_F(CollectionFileTest, MissingFilesGiveEmptyCollectionsSilently) {
  auto settings = brolaj::InitCollectionFile("Lipsa.dat");
  // A missing file is no error for either loader, but the empty results differ: limit and delta of
  // 256 here, a limit of 1 with duplicates allowed for a balance.
  EXPECT_EQ(settings->Count(), 0);
  EXPECT_EQ(settings->Limit(), 256);
  EXPECT_EQ(settings->Delta(), 256);
  auto balance = brolaj::LoadCollection("NUEXISTA\\CSimplu.dat");
  EXPECT_EQ(balance->Count(), 0);
  EXPECT_EQ(balance->Limit(), 1);
  EXPECT_TRUE(balance->Duplicates);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CollectionFileTest, LoadCollectionReadsABalanceOfAnotherModule) {
  WriteFile(dir / "CSimplu.dat", Bytes({0x62, 0xEA, 0, 0, 5, 0, 2, 0, 0}));  // empty, 9 bytes
  // The name differs in case from the one on disk and still has to find the file. The limit of 5
  // proves it was read, since a missing file gives 1.
  EXPECT_EQ(brolaj::LoadCollection("csimplu.DAT")->Limit(), 5);
  chmod((dir / "CSimplu.dat").c_str(), 0444);  // read-only files are read too
  EXPECT_EQ(brolaj::LoadCollection("CSimplu.dat")->Limit(), 5);
  // A balance stored as a plain collection of accounts is taken in its stored order.
  WriteFile(dir / "CSimplu.dat", Bytes({0x40, 0x9C, 2, 0, 2, 0, 1, 0}) + Account(5121) + Account(401));
  auto balance = brolaj::LoadCollection("CSimplu.dat");
  ASSERT_EQ(balance->Count(), 2);
  EXPECT_EQ(balance->Account(0)->Number, 5121);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CollectionFileTest, DamagedBalanceIsReportedAndReadsAsEmpty) {
  // The three files fail at different depths: id 12345 is unknown at the root, a record of 71
  // bytes stops after 30, and the last is well formed but holds a collection where an account
  // belongs.
  for (const std::string& bytes : {
           Bytes({0x39, 0x30, 0, 0}),                                     // unregistered id
           Bytes({0x62, 0xEA, 1, 0, 1, 0, 1, 0}) + Account(1).substr(0, 30),  // cut inside an item
           Bytes({0x40, 0x9C, 1, 0, 1, 0, 1, 0, 0x40, 0x9C, 0, 0, 1, 0, 1, 0}),  // not accounts
       }) {
    WriteFile(dir / "CIntrusi.dat", bytes);
    ui.Answer(cmOK);
    EXPECT_EQ(brolaj::LoadCollection("CIntrusi.dat")->Count(), 0);
    // Messages of earlier rounds stay in the list, so the checks look at the last one.
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().text, "Nu pot incarca date din CIntrusi.dat");
    EXPECT_EQ(ui.messages().back().flags, 0x0401);
  }
}

TEST_F(CollectionFileTest, FailedReadsOfABalanceAreTriedAgainByTheStream) {
  WriteFile(dir / "CSimplu.dat", balance_bytes::NestedBalance());
  // Read once without faults, to show that the file itself is good.
  EXPECT_EQ(brolaj::LoadCollection("CSimplu.dat")->Account(0)->Name, "Furnizori");
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  dos::ScopedFileSystem use(faults);
  // One read fails: the object stream reads the file again, and gets the balance.
  faults.Inject({.operation = dos::Operation::kRead, .error = dos::kReadFault});
  auto balance = brolaj::LoadCollection("CSimplu.dat");
  ASSERT_EQ(balance->Count(), 2);
  EXPECT_EQ(balance->Account(1)->Name, "Banca");
  EXPECT_TRUE(ui.messages().empty());
  // Every read fails: the message, and an empty balance.
  faults.Inject({.operation = dos::Operation::kRead, .error = dos::kReadFault, .times = dos::Fault::kForever});
  ui.Answer(cmOK);
  EXPECT_EQ(brolaj::LoadCollection("CSimplu.dat")->Count(), 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Nu pot incarca date din CSimplu.dat");
}

TEST_F(CollectionFileTest, FileWithoutAnObjectEndsTheProgram) {
  WriteFile(dir / "X.dat", Bytes({0, 0}));
  ui.Answer(cmOK);
  // EXPECT_EXIT runs its statement in a child process, so the answer used up there is still queued
  // here, and one cmOK serves both calls.
  EXPECT_EXIT(brolaj::LoadCollection("X.dat"), ::testing::ExitedWithCode(brolaj::kExitCollectionFatal), "");
  EXPECT_EXIT(brolaj::InitCollectionFile("X.dat"), ::testing::ExitedWithCode(brolaj::kExitCollectionFatal), "");
}

TEST_F(CollectionFileTest, ReadErrorsAskToRetryThenToAbandon) {
  struct Case {
    std::string bytes;
    std::string reason;
  };
  // The first file ends right after an unknown id. The second is cut from 79 bytes to 20, which is
  // 12 bytes into its account record, and gives another reason in the question.
  for (const auto& [bytes, reason] : std::initializer_list<Case>{
           {Bytes({0x39, 0x30}), "\x03STREAM ERROR-UNKNOWN (-5)....\r\x03MAI INCERCAM ?"},
           {SettingsFile({1}).substr(0, 20), "\x03" "Eroare la citire din colectie\r\x03MAI INCERCAM ?"},
       }) {
    WriteFile(dir / "X.dat", bytes);
    testing_support::ScriptedUserInterface answers;  // this case's own script
    // Retry once, then decline to retry and decline to abandon, then retry no more and abandon.
    answers.Answer(cmYes).Answer(cmNo).Answer(cmNo).Answer(cmCancel).Answer(cmYes);
    auto collection = brolaj::InitCollectionFile("X.dat");
    EXPECT_EQ(collection->Count(), 0);
    EXPECT_EQ(collection->Limit(), 256);
    // Messages 0, 1 and 3 ask about a retry, 2 and 4 about abandoning. Cancel counts as No to the
    // retry, and No to abandoning brings the retry question back.
    ASSERT_EQ(answers.messages().size(), 5u);
    EXPECT_EQ(answers.messages()[0].text, reason);
    EXPECT_EQ(answers.messages()[0].flags, 0x0B00);
    // The literal is split after \x03 because a hex escape swallows the hex digits behind it:
    // unsplit, the \x03E of "Eroare" would be the single character 0x3E. Before an M or an S no
    // split is needed.
    EXPECT_EQ(answers.messages()[2].text,
              "\x03" "Daca existau date in\r\x03<X.dat>\r\x03,vor fi pierdute...DECI:\r\x03SIGUR ABANDONEZI DATELE ?");
    EXPECT_EQ(ReadFile(dir / "X.dat"), bytes);  // reading never changes the file
  }
}

// A FIFO nobody writes to, in place of a settings collection, cannot be opened: it is asked
// about as a file that does not open, at once, never waited on.
TEST_F(CollectionFileTest, AFifoInPlaceOfASettingsFileIsAFileThatDoesNotOpen) {
  // Asserted, because without the FIFO the file would merely be missing, which loads as empty
  // without a question.
  ASSERT_EQ(::mkfifo((dir / "Noises.dat").c_str(), 0644), 0);
  ui.Answer(cmNo).Answer(cmYes);
  auto collection = brolaj::InitCollectionFile("Noises.dat");
  EXPECT_EQ(collection->Count(), 0);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text, "\x03" "Eroare la initializare stream\r\x03MAI INCERCAM ?");
}

TEST_F(CollectionFileTest, SavingKeepsThePreviousFileAsBackup) {
  WriteFile(dir / "X.dat", SettingsFile({1}));
  WriteFile(dir / "X.bak", "old backup");
  auto collection = Settings({2});
  brolaj::SaveCollectionFile(collection, "X.dat");
  EXPECT_EQ(ReadFile(dir / "X.dat"), SettingsFile({2}));
  // One generation is kept: the old backup gives way to the file as it stood before this save.
  EXPECT_EQ(ReadFile(dir / "X.bak"), SettingsFile({1}));
  EXPECT_EQ(Files(), (std::vector<std::string>{"X.bak", "X.dat"}));
}

TEST_F(CollectionFileTest, EmptyCollectionErasesTheFileWithoutBackup) {
  WriteFile(dir / "X.dat", SettingsFile({1}));
  auto collection = Settings({});
  // An empty collection is stored as no file at all, which works because a missing file loads as
  // an empty collection.
  EXPECT_TRUE(brolaj::SaveCollectionFile(collection, "X.dat"));
  EXPECT_EQ(collection, nullptr);
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(brolaj::InitCollectionFile("X.dat")->Limit(), 256);
}

TEST_F(CollectionFileTest, WithoutCollectionOrDirectoryNothingIsTouched) {
  std::unique_ptr<streams::TCollection> none;
  ui.Answer(cmOK);
  EXPECT_FALSE(brolaj::SaveCollectionFile(none, "X.dat"));
  EXPECT_EQ(ui.messages().at(0).text, "SysError(salvare X.dat):\r\x03Nu exista colectie !");
  EXPECT_EQ(ui.messages().at(0).flags, 0x0401);
  auto collection = Settings({1});
  // After false the caller still owns the collection and can save it elsewhere. A save that is
  // abandoned returns true and disposes of it.
  EXPECT_FALSE(brolaj::SaveCollectionFile(collection, "LIPSA\\X.dat"));
  ASSERT_NE(collection, nullptr);
  EXPECT_EQ(collection->Count(), 1);
}

class FailingSaveTest : public CollectionFileTest {
 protected:
  // faults must be built before use and outlive it, hence the order of the members. The two files
  // hold one account each, numbered 1 and 0, so SettingsFile({0}) is not an empty collection and
  // the contents tell the files apart.
  FailingSaveTest() : faults(dos::PosixFileSystem::Instance()), use(faults) {
    WriteFile(dir / "X.dat", SettingsFile({1}));
    WriteFile(dir / "X.bak", SettingsFile({0}));
  }
  dos::FaultFileSystem faults;
  dos::ScopedFileSystem use;
};

TEST_F(FailingSaveTest, AbandonedSaveLeavesThePreviousFiles) {
  // Ten bytes take the header and two bytes of the account record; the whole file needs 79.
  faults.SetSpaceLeft(10);  // the disk fills during the write
  ui.Answer(cmNo).Answer(cmYes);
  auto collection = Settings({2});
  // True although nothing was written: the user agreed to lose the data, so the matter is closed.
  EXPECT_TRUE(brolaj::SaveCollectionFile(collection, "X.dat"));
  EXPECT_EQ(collection, nullptr);
  EXPECT_EQ(ui.messages().at(0).text, "\x03" "Eroare la scriere in colectie\r\x03MAI INCERCAM ?");
  EXPECT_EQ(ReadFile(dir / "X.dat"), SettingsFile({1}));
  EXPECT_EQ(ReadFile(dir / "X.bak"), SettingsFile({0}));
  EXPECT_EQ(Files(), (std::vector<std::string>{"X.bak", "X.dat"}));  // no temporary file left
}

TEST_F(FailingSaveTest, RetriedSaveWritesTheWholeFileAgain) {
  // The fault strikes once and the second try succeeds. It has to start afresh, since bytes left
  // over from the first try would spoil the comparison.
  faults.Inject({.operation = dos::Operation::kWrite, .error = dos::kWriteFault});
  ui.Answer(cmYes);
  auto collection = Settings({2, 3});
  brolaj::SaveCollectionFile(collection, "X.dat");
  EXPECT_EQ(ReadFile(dir / "X.dat"), SettingsFile({2, 3}));
  EXPECT_EQ(ReadFile(dir / "X.bak"), SettingsFile({1}));
  EXPECT_EQ(Files(), (std::vector<std::string>{"X.bak", "X.dat"}));
}

TEST_F(FailingSaveTest, FailedCreateOrCloseAsksAsWell) {
  faults.Inject({.operation = dos::Operation::kCreate, .error = dos::kAccessDenied});
  // pathPart ties this fault to temporary files, whose names contain ".~". The first try stops at
  // the create, the second at the close and the third goes through, hence two answers of Yes.
  faults.Inject({.operation = dos::Operation::kClose, .error = dos::kWriteFault, .pathPart = ".~"});
  ui.Answer(cmYes).Answer(cmYes);
  auto collection = Settings({2});
  brolaj::SaveCollectionFile(collection, "X.dat");
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text, "\x03" "Eroare la initializare stream\r\x03MAI INCERCAM ?");
  EXPECT_EQ(ui.messages()[1].text, "\x03" "Eroare la scriere in colectie\r\x03MAI INCERCAM ?");
  EXPECT_EQ(ReadFile(dir / "X.dat"), SettingsFile({2}));
}

TEST_F(FailingSaveTest, WithoutHardLinksTheBackupIsACopy) {
  faults.Inject({.operation = dos::Operation::kLink, .error = dos::kAccessDenied, .times = dos::Fault::kForever});
  auto collection = Settings({2});
  brolaj::SaveCollectionFile(collection, "X.dat");
  EXPECT_EQ(ReadFile(dir / "X.dat"), SettingsFile({2}));
  EXPECT_EQ(ReadFile(dir / "X.bak"), SettingsFile({1}));
  EXPECT_EQ(Files(), (std::vector<std::string>{"X.bak", "X.dat"}));
}

TEST_F(FailingSaveTest, FailedBackupOrReplaceIsReportedAndKeepsThePreviousFiles) {
  // The backup copy fails (no link, then a full disk); its rename over X.bak fails; the rename
  // over X.dat fails.
  faults.Inject({.operation = dos::Operation::kLink, .error = dos::kAccessDenied, .times = dos::Fault::kForever});
  // skip lets that many matching calls pass: with 0 the first rename fails, the one onto X.bak,
  // and with 1 the second, onto X.dat. The first pair names its type and the braced ones take
  // theirs from it.
  for (auto [operation, skip] : {std::pair{dos::Operation::kWrite, 0}, {dos::Operation::kRename, 0},
                                 {dos::Operation::kRename, 1}}) {
    // A backup that succeeds changes X.bak, so it is reset to keep the rounds independent. X.dat
    // needs no reset, as it must come out unchanged.
    WriteFile(dir / "X.bak", SettingsFile({0}));
    // The write fault is tied to the temporary copy of the backup; hitting the write of the new
    // data instead would lead to the retry question.
    faults.Inject({.operation = operation, .error = dos::kAccessDenied, .skip = skip, .pathPart = operation == dos::Operation::kWrite ? "X.bak.~" : ""});
    ui.Answer(cmOK);
    auto collection = Settings({2});
    EXPECT_TRUE(brolaj::SaveCollectionFile(collection, "X.dat"));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().flags, 0x0401);
    EXPECT_EQ(ReadFile(dir / "X.dat"), SettingsFile({1}));
    // Once the backup is made it holds the previous data, like X.dat itself.
    EXPECT_EQ(ReadFile(dir / "X.bak"), skip ? SettingsFile({1}) : SettingsFile({0}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"X.bak", "X.dat"}));
  }
}

TEST_F(CollectionFileTest, ReadOnlyFileIsErasedAllTheSame) {
  WriteFile(dir / "X.dat", "x");
  chmod((dir / "X.dat").c_str(), 0444);
  // Neither the other case of the name nor the read-only mode stops the erasing.
  brolaj::EraseFile("x.DAT");
  EXPECT_TRUE(Files().empty());
  brolaj::EraseFile("X.dat");  // nothing there: nothing happens
  EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(CollectionFileTest, ReadOnlyFileIsNotSavedOver) {
  WriteFile(dir / "X.dat", SettingsFile({1}));
  chmod((dir / "X.dat").c_str(), 0444);
  // A POSIX rename replaces a read-only file if the directory allows it, so the refusal has to
  // come from the save itself. It shows up as a file that does not open.
  ui.Answer(cmNo).Answer(cmYes);
  auto collection = Settings({2});
  brolaj::SaveCollectionFile(collection, "X.dat");
  EXPECT_EQ(ui.messages().at(0).text, "\x03" "Eroare la initializare stream\r\x03MAI INCERCAM ?");
  EXPECT_EQ(ReadFile(dir / "X.dat"), SettingsFile({1}));
}

TEST_F(CollectionFileTest, BackupAndRestoreMoveTheFile) {
  // The dot in the directory name must not count: cutting at the first dot would give "DIR.bak". A
  // name without extension gets one added.
  EXPECT_EQ(brolaj::BackupName("DIR.X\\Noises.dat"), "DIR.X\\Noises.bak");
  EXPECT_EQ(brolaj::BackupName("Noises"), "Noises.bak");
  WriteFile(dir / "N.dat", "new");
  WriteFile(dir / "N.bak", "old");
  EXPECT_TRUE(brolaj::BackupFile("N.dat", "N.bak"));
  EXPECT_EQ(Files(), std::vector<std::string>{"N.bak"});
  EXPECT_EQ(ReadFile(dir / "N.bak"), "new");
  EXPECT_TRUE(brolaj::RestoreBackup("N.dat", "N.bak"));
  EXPECT_EQ(Files(), std::vector<std::string>{"N.dat"});
  // Without a backup this succeeds and leaves N.dat alone, so callers need not look for the backup
  // first.
  EXPECT_TRUE(brolaj::RestoreBackup("N.dat", "N.bak"));  // nothing to restore
  EXPECT_EQ(ReadFile(dir / "N.dat"), "new");

  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  dos::ScopedFileSystem use(faults);
  // A refused rename is reported and returns false with the file still in place, unlike the
  // vanished file below.
  faults.Inject({.operation = dos::Operation::kRename, .error = dos::kAccessDenied});
  ui.Answer(cmOK);
  EXPECT_FALSE(brolaj::BackupFile("N.dat", "N.bak"));
  EXPECT_EQ(ui.messages().at(0).flags, 0x0401);
  EXPECT_EQ(ReadFile(dir / "N.dat"), "new");
  // Another station moved the file between the look and the rename: nothing is left to move.
  faults.Inject({.operation = dos::Operation::kRename, .error = dos::kFileNotFound});
  EXPECT_TRUE(brolaj::BackupFile("N.dat", "N.bak"));
  EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(CollectionFileTest, WaitFileAccessShowsTheBusyIndicator) {
  WriteFile(dir / "X.dat", "x");
  EXPECT_EQ(brolaj::WaitFileAccess("X.dat"), 0);
  // The results are DOS error codes: 2 for a file not found, 3 for a path not found. The indicator
  // is shown for the failing calls too, which makes three.
  EXPECT_EQ(brolaj::WaitFileAccess("Y.dat"), 2);
  EXPECT_EQ(brolaj::WaitFileAccess("Z\\Y.dat"), 3);
  EXPECT_EQ(ui.busyShown(), 3);
  EXPECT_FALSE(ui.busyVisible());
}

}  // namespace
