/*
 * Checks how a file is replaced as a whole: a temporary is created beside it, written, synced and
 * closed, then renamed over the old file, and the directory is synced last. A temporary is held by
 * a lock from its creation until it is renamed or deleted, and the clean-up of a later save uses
 * that lock to tell a leftover from one still in use. The same hold covers a link that is to
 * become the backup. The tests use DOS names on a real directory and inject faults to reach the
 * failures that a working disk does not give.
 */
#include "platform/dos/atomic_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "in_temp_dir.h"
#include "platform/dos/directory_entries.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/forked_children.h"

namespace {

using namespace dos;

class AtomicReplaceTest : public InTempDir {
 protected:
  // Writes `bytes` to a new temporary file beside `name`; gives its DOS name.
  std::string WriteTemporary(std::string_view name, const std::string& bytes) {
    // The file is closed on return, but the temporary stays held by this process until it is
    // renamed, so a test may run a clean-up in between.
    File file;
    std::string temporary;
    // EXPECT and not ASSERT, since ASSERT returns without a value and this method gives a string.
    EXPECT_EQ(CreateTemporaryBeside(name, file, temporary), kOk);
    EXPECT_EQ(file.Write(bytes.data(), bytes.size()), kOk);
    // The bytes are synced before any rename, so that the new name does not come to stand for data
    // that is not yet on the disk.
    EXPECT_EQ(file.Sync(), kOk);
    EXPECT_EQ(file.Close(), kOk);
    return temporary;
  }
};

TEST_F(AtomicReplaceTest, TemporaryBesideReplacesTheOldFileUnderItsSpelling) {
  MakeDir("Config.lst");
  Touch("Config.lst/ConBala.dat", "old");
  Chmod("Config.lst/ConBala.dat", 0640);
  const std::string temporary = WriteTemporary("CONFIG.LST\\CONBALA.DAT", "new");

  // The temporary's name is the name as given, then ".~" and six more characters.
  ASSERT_EQ(temporary.size(), std::string("CONFIG.LST\\CONBALA.DAT.~").size() + 6);
  EXPECT_EQ(temporary.rfind("CONFIG.LST\\CONBALA.DAT.~", 0), 0u);
  const std::vector<std::string> during = Listing("Config.lst");
  ASSERT_EQ(during.size(), 2u);
  // The last 8 characters are ".~" and the six after it. The new entry takes the caller's upper
  // case, while the directory is found under its own spelling.
  EXPECT_EQ(during[0], "CONBALA.DAT" + temporary.substr(temporary.size() - 8));
  EXPECT_EQ(ModeOf("Config.lst/" + during[0]), 0640u);  // the old file's permissions

  // The target is matched without regard to case and keeps the old entry's spelling, not that of
  // the temporary.
  ASSERT_EQ(ReplaceFile(temporary, "config.lst\\conbala.dat"), kOk);
  ASSERT_EQ(SyncDirectoryOf("config.lst\\conbala.dat"), kOk);
  EXPECT_EQ(Listing("Config.lst"), std::vector<std::string>{"ConBala.dat"});
  EXPECT_EQ(Read("Config.lst/ConBala.dat"), "new");
  EXPECT_EQ(ModeOf("Config.lst/ConBala.dat"), 0640u);
}

TEST_F(AtomicReplaceTest, AReadOnlyFileStaysReadOnlyAndTheTemporaryIsStillWritten) {
  Touch("Noises.dat", "old");
  Chmod("Noises.dat", 0444);
  // The write works although the file ends up as 0444: POSIX checks permissions when a file is
  // opened, not at each write. The rename in turn needs write access to the directory, not to the
  // file.
  const std::string temporary = WriteTemporary("Noises.dat", "new");
  ASSERT_EQ(ReplaceFile(temporary, "Noises.dat"), kOk);
  EXPECT_EQ(Read("Noises.dat"), "new");
  EXPECT_EQ(ModeOf("Noises.dat"), 0444u);
}

// New.dat does not exist yet, so this is also the first save of a file, with no old permissions to
// take over.
TEST_F(AtomicReplaceTest, EveryTemporaryNameIsNew) {
  const std::string first = WriteTemporary("New.dat", "1");
  const std::string second = WriteTemporary("New.dat", "2");
  EXPECT_NE(first, second);
  EXPECT_EQ(Listing().size(), 2u);
  ASSERT_EQ(ReplaceFile(second, "New.dat"), kOk);
  EXPECT_EQ(Read("New.dat"), "2");
}

TEST_F(AtomicReplaceTest, Failures) {
  MakeDir("Sub");
  File file;
  std::string temporary;
  EXPECT_EQ(CreateTemporaryBeside("NoDir\\X.dat", file, temporary), kPathNotFound);
  // "SUB" finds the directory Sub, which cannot be replaced as a file; "Sub\" below has no file
  // name at all.
  EXPECT_EQ(CreateTemporaryBeside("SUB", file, temporary), kAccessDenied);
  EXPECT_EQ(CreateTemporaryBeside("Sub\\", file, temporary), kAccessDenied);
  EXPECT_EQ(ReplaceFile("Missing.dat", "X.dat"), kFileNotFound);
  EXPECT_EQ(SyncDirectoryOf("NoDir\\X.dat"), kPathNotFound);
  EXPECT_EQ(Listing(), std::vector<std::string>{"Sub"});
}

TEST_F(AtomicReplaceTest, EachStepCanFailThroughTheSeam) {
  Touch("X.dat", "old");
  FaultFileSystem faults(PosixFileSystem::Instance());
  ScopedFileSystem use(faults);
  File file;
  std::string temporary;

  faults.Inject({.operation = Operation::kCreate, .error = kDiskFull});
  EXPECT_EQ(CreateTemporaryBeside("X.dat", file, temporary), kDiskFull);
  // The permissions are set after the file is created, so this failure has to close and delete the
  // temporary again.
  faults.Inject({.operation = Operation::kSetPermissions, .error = kAccessDenied});
  EXPECT_EQ(CreateTemporaryBeside("X.dat", file, temporary), kAccessDenied);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(Listing(), std::vector<std::string>{"X.dat"});  // nothing left behind

  // Each fault waits for its own operation, so the three can be set up together and met one by one
  // below.
  faults.Inject({.operation = Operation::kSync, .error = kWriteFault});
  faults.Inject({.operation = Operation::kRename, .error = kAccessDenied});
  faults.Inject({.operation = Operation::kSyncDirectory, .error = kWriteFault});
  ASSERT_EQ(CreateTemporaryBeside("X.dat", file, temporary), kOk);
  EXPECT_EQ(file.Sync(), kWriteFault);
  ASSERT_EQ(file.Close(), kOk);
  // A refused rename leaves the old content under its name, so a failed save loses nothing.
  EXPECT_EQ(ReplaceFile(temporary, "X.dat"), kAccessDenied);
  EXPECT_EQ(Read("X.dat"), "old");
  EXPECT_EQ(SyncDirectoryOf("X.dat"), kWriteFault);
}

TEST_F(AtomicReplaceTest, TemporariesOfEarlierSavesAreRemoved) {
  Touch("Noises.dat", "data");
  Touch("Noises.dat.~ABC123");
  // A leftover can be read-only, as a temporary takes the old file's permissions; it must still be
  // removable.
  Chmod("Noises.dat.~ABC123", 0444);
  Touch("noises.DAT.~ZZ9Z99");
  Touch("Noises.dat.~KEEP");  // not one of ours: its suffix is too short
  Touch("Other.dat.~ABC123");
  ASSERT_EQ(RemoveTemporariesBeside("NOISES.DAT"), kOk);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Noises.dat", "Noises.dat.~KEEP", "Other.dat.~ABC123"}));
  // Finding nothing to remove is a success; only the missing directory below is an error.
  EXPECT_EQ(RemoveTemporariesBeside("NOISES.DAT"), kOk);
  EXPECT_EQ(RemoveTemporariesBeside("NoDir\\X.dat"), kPathNotFound);
}

// The writer and the clean-up are the same process here, so the hold must count even against its
// own process.
TEST_F(AtomicReplaceTest, ATemporaryStillBeingWrittenSurvivesTheCleanUpOfAnotherSave) {
  Touch("Noises.dat", "old");
  File file;
  std::string temporary;
  ASSERT_EQ(CreateTemporaryBeside("Noises.dat", file, temporary), kOk);
  ASSERT_EQ(RemoveTemporariesBeside("Noises.dat"), kOk);  // another save of the file begins
  ASSERT_EQ(file.Write("new", 3), kOk);
  ASSERT_EQ(file.Close(), kOk);  // held from its creation to its rename, not only while open
  ASSERT_EQ(RemoveTemporariesBeside("Noises.dat"), kOk);
  ASSERT_EQ(ReplaceFile(temporary, "Noises.dat"), kOk);
  EXPECT_EQ(Read("Noises.dat"), "new");
  EXPECT_EQ(Listing(), std::vector<std::string>{"Noises.dat"});
}

TEST_F(AtomicReplaceTest, TheTemporaryOfAWriterThatIsGoneIsRemovedByTheNextSave) {
  Touch("Noises.dat", "old");
  testing_support::ForkedChildren writer;
  // The writer must be a process of its own: its lock goes when it ends, while one taken in the
  // test's process would still be held.
  writer.Fork([this] {
    WriteTemporary("Noises.dat", "half");
    return 0;  // ends before its rename, as a station switched off would
  });
  ASSERT_EQ(writer.ExitCodes(), std::vector<int>{0});
  // Failed expectations in the child do not reach this process, so the two entries are the proof
  // that the temporary was left behind.
  ASSERT_EQ(Listing().size(), 2u);

  ASSERT_EQ(RemoveTemporariesBeside("Noises.dat"), kOk);
  ASSERT_EQ(ReplaceFile(WriteTemporary("Noises.dat", "new"), "Noises.dat"), kOk);
  EXPECT_EQ(Listing(), std::vector<std::string>{"Noises.dat"});
  EXPECT_EQ(Read("Noises.dat"), "new");
}

TEST_F(AtomicReplaceTest, NamesThatAreNoTemporaryOfOursAreLeftAlone) {
  Touch("Target.dat", "kept");
  ASSERT_EQ(::mkfifo((dir_ / "X.dat.~FIFO00").c_str(), 0666), 0);  // opened, it would block
  ASSERT_EQ(::symlink("Target.dat", (dir_ / "X.dat.~LINK00").c_str()), 0);
  MakeDir("X.dat.~DIR000");
  // All three names fit the pattern, ".~" and six characters, but none is a regular file. The
  // clean-up reports them and must neither wait on the pipe nor follow the link to Target.dat.
  EXPECT_EQ(RemoveTemporariesBeside("X.dat"), kAccessDenied);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Target.dat", "X.dat.~DIR000", "X.dat.~FIFO00", "X.dat.~LINK00"}));
  EXPECT_EQ(Read("Target.dat"), "kept");
}

TEST_F(AtomicReplaceTest, AReplacedFileKeepsItsOwnerGroupAndPermissions) {
  Touch("Shared.dat", "old");
  const bool root = ::geteuid() == 0;
  // Root gives the file to ids other than its own, so that keeping them proves something; other
  // users can only pass their own ids to chown.
  const uid_t owner = root ? 1234 : ::geteuid();
  const gid_t group = root ? 5678 : ::getegid();
  ASSERT_EQ(::chown((dir_ / "Shared.dat").c_str(), owner, group), 0);
  Chmod("Shared.dat", 02640);  // set after the owner: a change of owner clears the set-group bit
  ASSERT_EQ(ReplaceFile(WriteTemporary("Shared.dat", "new"), "Shared.dat"), kOk);
  struct stat st{};
  ASSERT_EQ(::stat((dir_ / "Shared.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
  // The mask 07777 drops the file type and keeps the set-group bit along with the permissions.
  EXPECT_EQ(st.st_mode & 07777, 02640u);
  EXPECT_EQ(Read("Shared.dat"), "new");
  // The skip comes last, so the checks above have run and only the weaker coverage is reported.
  if (!root) GTEST_SKIP() << "only root can give the file to another owner; owner and group were our own";
}

TEST_F(AtomicReplaceTest, AnOwnerThatCannotBeSetDoesNotStopTheSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the old file to another owner";
  Touch("Shared.dat", "old");
  ASSERT_EQ(::chown((dir_ / "Shared.dat").c_str(), 1234, 5678), 0);
  FaultFileSystem faults(PosixFileSystem::Instance());
  ScopedFileSystem use(faults);
  // Not root: neither the owner nor the group may be given; the save goes on without them.
  faults.Inject({.operation = Operation::kSetOwner, .error = kAccessDenied, .times = Fault::kForever});
  ASSERT_EQ(ReplaceFile(WriteTemporary("Shared.dat", "new"), "Shared.dat"), kOk);
  EXPECT_EQ(faults.Calls(Operation::kSetOwner), 2);  // owner and group, then the group alone
  EXPECT_EQ(Read("Shared.dat"), "new");
  EXPECT_EQ(Listing(), std::vector<std::string>{"Shared.dat"});
}

TEST_F(AtomicReplaceTest, WithoutLocksSavesStillWorkAndNoTemporaryCanBeJudged) {
  Touch("X.dat", "old");
  Touch("X.dat.~LEFT00");
  FaultFileSystem faults(PosixFileSystem::Instance());
  ScopedFileSystem use(faults);
  faults.Inject({.operation = Operation::kLock, .error = kGeneralFailure, .times = Fault::kForever});
  // Without a lock a leftover looks the same as a temporary in use, so the clean-up gives the
  // error and keeps the file. Saving goes on without the hold.
  EXPECT_EQ(RemoveTemporariesBeside("X.dat"), kGeneralFailure);
  ASSERT_EQ(ReplaceFile(WriteTemporary("X.dat", "new"), "X.dat"), kOk);
  EXPECT_EQ(Read("X.dat"), "new");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"X.dat", "X.dat.~LEFT00"}));
}

TEST_F(AtomicReplaceTest, ANewTemporaryThatACleanUpTookFirstMakesWayForAnother) {
  FaultFileSystem faults(PosixFileSystem::Instance());
  ScopedFileSystem use(faults);
  // The first temporary is locked by another process's clean-up before its writer holds it.
  faults.Inject({.operation = Operation::kLock, .error = kLockViolation});
  const std::string temporary = WriteTemporary("X.dat", "new");
  // kLockViolation means that someone else holds the file, so a second one is created; a general
  // lock failure, as in the test before, does not stop the first from being used.
  EXPECT_EQ(faults.Calls(Operation::kCreate), 2);
  // The temporary that was lost to the clean-up is gone, not left beside the second.
  ASSERT_EQ(Listing().size(), 1u);
  ASSERT_EQ(ReplaceFile(temporary, "X.dat"), kOk);
  EXPECT_EQ(Listing(), std::vector<std::string>{"X.dat"});
  EXPECT_EQ(Read("X.dat"), "new");
}

TEST_F(AtomicReplaceTest, ALinkBesideIsASecondNameHeldUntilItReplacesTheBackup) {
  Touch("X.dat", "old");
  Touch("X.bak", "older");
  std::string link;
  ASSERT_EQ(LinkBeside("X.dat", "X.bak", link), kOk);
  ASSERT_EQ(link.size(), std::string("X.bak.~").size() + 6);
  EXPECT_EQ(link.rfind("X.bak.~", 0), 0u);
  ASSERT_EQ(RemoveTemporariesBeside("X.bak"), kOk);
  EXPECT_EQ(Read(link), "old");

  // While it is held, another link to the same file cannot be held: that save makes a copy.
  std::string second;
  // The lock belongs to the file and not to the name, and both links would be names of X.dat's one
  // file.
  EXPECT_EQ(LinkBeside("X.dat", "X.bak", second), kLockViolation);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"X.bak", link, "X.dat"}));

  ASSERT_EQ(ReplaceFile(link, "X.bak"), kOk);
  EXPECT_EQ(Read("X.bak"), "old");
  EXPECT_EQ(Read("X.dat"), "old");
  ASSERT_EQ(LinkBeside("X.dat", "X.bak", second), kOk);  // given up once in place
  EXPECT_NE(second, link);
  ASSERT_EQ(DeleteOwnFile(second), kOk);
  ASSERT_EQ(LinkBeside("X.dat", "X.bak", second), kOk);  // given up once deleted
  ASSERT_EQ(DeleteOwnFile(second), kOk);
  EXPECT_EQ(LinkBeside("Missing.dat", "X.bak", second), kFileNotFound);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"X.bak", "X.dat"}));
}

}  // namespace
