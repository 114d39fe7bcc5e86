/*
 * Checks locking, status and ownership in PosixFileSystem on real files. Lock hands out a handle
 * through its reference argument; StatusOf accepts that handle, and Close both gives it back and
 * ends the lock.
 */
#include "platform/dos/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "in_temp_dir.h"

namespace {

using namespace dos;

class PosixFileSystemTest : public InTempDir {
 protected:
  // One instance serves all the tests, so each closes the handles it obtained.
  PosixFileSystem& fs = PosixFileSystem::Instance();
};

TEST_F(PosixFileSystemTest, ALockIsExclusiveBetweenOpensUntilItsHandleCloses) {
  Touch("X.dat", "x");
  FileSystem::Handle first = -1, second = -1;
  ASSERT_EQ(fs.Lock("X.dat", first), kOk);
  EXPECT_EQ(fs.Lock("X.dat", second), kLockViolation);  // another open, in this process too
  FileStatus byHandle, byName;
  ASSERT_EQ(fs.StatusOf(first, byHandle), kOk);
  ASSERT_EQ(fs.Status("X.dat", byName), kOk);
  // Equal inodes tie the locked handle to the file that the name leads to.
  EXPECT_EQ(byHandle.inode, byName.inode);
  EXPECT_EQ(byHandle.owner, ::geteuid());
  EXPECT_EQ(byHandle.group, ::getegid());
  ASSERT_EQ(fs.Close(first), kOk);
  ASSERT_EQ(fs.Lock("X.dat", second), kOk);
  EXPECT_EQ(fs.Close(second), kOk);
}

TEST_F(PosixFileSystemTest, OnlyARegularFileIsLockedAndNothingWaits) {
  Touch("Target.dat");
  ASSERT_EQ(::mkfifo((dir_ / "Fifo").c_str(), 0666), 0);  // no writer: a plain open would block
  ASSERT_EQ(::symlink("Target.dat", (dir_ / "Link").c_str()), 0);
  MakeDir("Dir");
  FileSystem::Handle handle = -1;
  EXPECT_EQ(fs.Lock("Fifo", handle), kAccessDenied);
  // The link's target is a regular file, so the refusal shows that Lock does not follow links.
  EXPECT_EQ(fs.Lock("Link", handle), kAccessDenied);
  EXPECT_EQ(fs.Lock("Dir", handle), kAccessDenied);
  EXPECT_EQ(fs.Lock("Missing", handle), kFileNotFound);
}

TEST_F(PosixFileSystemTest, OwnerAndGroupAreSetWhereAllowed) {
  Touch("X.dat");
  if (::geteuid() != 0) {
    EXPECT_EQ(fs.SetOwner("X.dat", ::geteuid() + 1, ::getegid()), kAccessDenied);
    GTEST_SKIP() << "only root gives a file away";
  }
  // Ownership is numeric, so these ids need no matching accounts.
  ASSERT_EQ(fs.SetOwner("X.dat", 1234, 5678), kOk);
  FileStatus status;
  ASSERT_EQ(fs.Status("X.dat", status), kOk);
  EXPECT_EQ(status.owner, 1234u);
  EXPECT_EQ(status.group, 5678u);
  EXPECT_EQ(fs.SetOwner("Missing", 0, 0), kFileNotFound);
}

}  // namespace
