/*
 * Exercises replacing a file through a temporary in the same directory. CreateTemporaryBeside
 * opens the temporary, the caller writes, syncs and closes it, ReplaceFile renames it over the
 * target, and SyncDirectoryOf then syncs the directory holding the entry. The tests look at the
 * names on disk, the permission bits and the DOS error codes, and inject faults to stop the
 * sequence at chosen steps. The last test clears temporaries that earlier saves left beside a
 * file.
 */
#include "platform/dos/atomic_replace.h"

#include <gtest/gtest.h>

#include "in_temp_dir.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"

namespace {

using namespace dos;

class AtomicReplaceTest : public InTempDir {
 protected:
  // Writes `bytes` to a new temporary file beside `name`; gives its DOS name.
  std::string WriteTemporary(std::string_view name, const std::string& bytes) {
    File file;
    std::string temporary;
    EXPECT_EQ(CreateTemporaryBeside(name, file, temporary), kOk);
    EXPECT_EQ(file.Write(bytes.data(), bytes.size()), kOk);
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

  // Thirty characters: the 22 of the name as the caller spelled it, then .~ and a six-character
  // suffix.
  ASSERT_EQ(temporary.size(), std::string("CONFIG.LST\\CONBALA.DAT.~").size() + 6);
  EXPECT_EQ(temporary.rfind("CONFIG.LST\\CONBALA.DAT.~", 0), 0u);
  const std::vector<std::string> during = Listing("Config.lst");
  ASSERT_EQ(during.size(), 2u);
  // The temporary keeps the caller's capitals, and O sorts before o in byte order, so it is listed
  // ahead of ConBala.dat. The last eight characters are .~ and the suffix.
  EXPECT_EQ(during[0], "CONBALA.DAT" + temporary.substr(temporary.size() - 8));
  EXPECT_EQ(ModeOf("Config.lst/" + during[0]), 0640u);  // the old file's permissions

  // A third spelling must still land on the entry ConBala.dat; otherwise the directory would end
  // up with two files.
  ASSERT_EQ(ReplaceFile(temporary, "config.lst\\conbala.dat"), kOk);
  ASSERT_EQ(SyncDirectoryOf("config.lst\\conbala.dat"), kOk);
  EXPECT_EQ(Listing("Config.lst"), std::vector<std::string>{"ConBala.dat"});
  EXPECT_EQ(Read("Config.lst/ConBala.dat"), "new");
  EXPECT_EQ(ModeOf("Config.lst/ConBala.dat"), 0640u);
}

TEST_F(AtomicReplaceTest, AReadOnlyFileStaysReadOnlyAndTheTemporaryIsStillWritten) {
  Touch("Noises.dat", "old");
  Chmod("Noises.dat", 0444);
  // Write permission is checked when a file is opened, so the temporary can take mode 0444 and
  // still be written through the open handle.
  const std::string temporary = WriteTemporary("Noises.dat", "new");
  ASSERT_EQ(ReplaceFile(temporary, "Noises.dat"), kOk);
  EXPECT_EQ(Read("Noises.dat"), "new");
  EXPECT_EQ(ModeOf("Noises.dat"), 0444u);
}

TEST_F(AtomicReplaceTest, EveryTemporaryNameIsNew) {
  // New.dat does not exist yet, so there is no old file to take permissions from, and both
  // temporaries exist at the same time.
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
  // The target may be neither an existing directory nor a name that ends in a separator.
  EXPECT_EQ(CreateTemporaryBeside("SUB", file, temporary), kAccessDenied);
  EXPECT_EQ(CreateTemporaryBeside("Sub\\", file, temporary), kAccessDenied);
  EXPECT_EQ(ReplaceFile("Missing.dat", "X.dat"), kFileNotFound);
  EXPECT_EQ(SyncDirectoryOf("NoDir\\X.dat"), kPathNotFound);
  // None of the failed calls may leave a temporary behind.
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
  // The create fault was used up by the call above, so this time the file is created before the
  // step fails. It must then be closed and deleted again.
  faults.Inject({.operation = Operation::kSetPermissions, .error = kAccessDenied});
  EXPECT_EQ(CreateTemporaryBeside("X.dat", file, temporary), kAccessDenied);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(Listing(), std::vector<std::string>{"X.dat"});  // nothing left behind

  // Faults for different operations can wait side by side; creating the temporary uses none of
  // these three.
  faults.Inject({.operation = Operation::kSync, .error = kWriteFault});
  faults.Inject({.operation = Operation::kRename, .error = kAccessDenied});
  faults.Inject({.operation = Operation::kSyncDirectory, .error = kWriteFault});
  ASSERT_EQ(CreateTemporaryBeside("X.dat", file, temporary), kOk);
  EXPECT_EQ(file.Sync(), kWriteFault);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReplaceFile(temporary, "X.dat"), kAccessDenied);
  // A failed rename leaves the old contents under the target's name.
  EXPECT_EQ(Read("X.dat"), "old");
  EXPECT_EQ(SyncDirectoryOf("X.dat"), kWriteFault);
}

TEST_F(AtomicReplaceTest, TemporariesOfEarlierSavesAreRemoved) {
  Touch("Noises.dat", "data");
  Touch("Noises.dat.~ABC123");
  Chmod("Noises.dat.~ABC123", 0444);
  Touch("noises.DAT.~ZZ9Z99");
  Touch("Noises.dat.~KEEP");  // not one of ours: its suffix is too short
  Touch("Other.dat.~ABC123");
  // The base name is matched without regard to case, and a read-only leftover goes too.
  // Temporaries of Other.dat stay.
  ASSERT_EQ(RemoveTemporariesBeside("NOISES.DAT"), kOk);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Noises.dat", "Noises.dat.~KEEP", "Other.dat.~ABC123"}));
  // Finding nothing to remove is a success.
  EXPECT_EQ(RemoveTemporariesBeside("NOISES.DAT"), kOk);
  EXPECT_EQ(RemoveTemporariesBeside("NoDir\\X.dat"), kPathNotFound);
}

}  // namespace
