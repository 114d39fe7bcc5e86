/*
 * Checks the file system that the other tests use to cause failures: it wraps the real one, passes
 * calls on, and fails those that match an injected fault or exceed the space set. File and Rename
 * reach it because the fixture installs it as the current file system. A fault fires once unless
 * told otherwise, and can skip calls or be tied to a path.
 */
#include "platform/dos/fault_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "in_temp_dir.h"
#include "platform/dos/directory_entries.h"
#include "platform/dos/file.h"
#include "platform/dos/posix_file_system.h"

namespace {

using namespace dos;

class FaultFileSystemTest : public InTempDir {
 protected:
  // Declared before use_, which refers to it: the previous file system is back in place before
  // this one is destroyed.
  FaultFileSystem faults_{PosixFileSystem::Instance()};
  ScopedFileSystem use_{faults_};
};

TEST_F(FaultFileSystemTest, AFullDiskTakesWhatFitsThenRefuses) {
  faults_.SetSpaceLeft(10);
  File file;
  ASSERT_EQ(file.Open("X.dat", OpenMode::kCreate), kOk);
  EXPECT_EQ(file.Write("123456", 6), kOk);
  // Six of the ten bytes are used, so "abcd" is still written although the call fails.
  EXPECT_EQ(file.Write("abcdef", 6), kDiskFull);
  EXPECT_EQ(file.Write("z", 1), kDiskFull);
  EXPECT_EQ(file.Close(), kOk);
  EXPECT_EQ(Read("X.dat"), "123456abcd");
}

TEST_F(FaultFileSystemTest, FailedCreateCreatesNothing) {
  faults_.Inject({.operation = Operation::kCreate, .error = kAccessDenied});
  File file;
  EXPECT_EQ(file.Open("X.dat", OpenMode::kCreate), kAccessDenied);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(Exists("X.dat"));
  EXPECT_EQ(file.Open("X.dat", OpenMode::kCreate), kOk);  // one failure only
  // The count includes the call that was made to fail.
  EXPECT_EQ(faults_.Calls(Operation::kCreate), 2);
}

TEST_F(FaultFileSystemTest, FailedWriteAfterSomeThatWork) {
  // skip = 1 lets "one" through; "two" fails with nothing written, and the used-up fault lets
  // "three" pass.
  faults_.Inject({.operation = Operation::kWrite, .error = kWriteFault, .skip = 1});
  File file;
  ASSERT_EQ(file.Open("X.dat", OpenMode::kCreate), kOk);
  EXPECT_EQ(file.Write("one", 3), kOk);
  EXPECT_EQ(file.Write("two", 3), kWriteFault);
  EXPECT_EQ(file.Write("three", 5), kOk);
  EXPECT_EQ(file.Close(), kOk);
  EXPECT_EQ(Read("X.dat"), "onethree");
}

TEST_F(FaultFileSystemTest, FailedCloseStillReleasesTheFile) {
  // Listing the directory opens a descriptor too, but it does so in both counts and cancels out.
  const auto openDescriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
  };
  faults_.Inject({.operation = Operation::kClose, .error = kWriteFault});
  const auto before = openDescriptors();
  File file;
  ASSERT_EQ(file.Open("X.dat", OpenMode::kCreate), kOk);
  EXPECT_EQ(file.Close(), kWriteFault);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(openDescriptors(), before);
}

TEST_F(FaultFileSystemTest, FaultsCanBeAimedAtOnePath) {
  Touch("A.dat");
  Touch("B.dat");
  // The part is matched against the rename's target here, as the source is A.dat; the rename to
  // Y.dat passes.
  faults_.Inject({.operation = Operation::kRename, .error = kAccessDenied, .times = Fault::kForever,
                  .pathPart = "X.dat"});
  faults_.Inject({.operation = Operation::kWrite, .error = kDiskFull, .pathPart = "B.dat"});
  EXPECT_EQ(Rename("A.dat", "X.dat"), kAccessDenied);
  EXPECT_EQ(Rename("A.dat", "X.dat"), kAccessDenied);
  EXPECT_EQ(Rename("A.dat", "Y.dat"), kOk);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"B.dat", "Y.dat"}));

  File a, b;
  ASSERT_EQ(a.Open("Y.dat", OpenMode::kReadWrite), kOk);
  ASSERT_EQ(b.Open("B.dat", OpenMode::kReadWrite), kOk);
  // A write to another path does not use up the fault meant for B.dat.
  EXPECT_EQ(a.Write("a", 1), kOk);
  EXPECT_EQ(b.Write("b", 1), kDiskFull);
}

TEST_F(FaultFileSystemTest, TheInstalledFileSystemIsGivenBack) {
  EXPECT_EQ(&CurrentFileSystem(), &faults_);
  {
    // Without the cast this would call the copy constructor and not wrap faults_.
    FaultFileSystem inner(static_cast<FileSystem&>(faults_));  // wraps it
    ScopedFileSystem use(inner);
    EXPECT_EQ(&CurrentFileSystem(), &inner);
  }
  EXPECT_EQ(&CurrentFileSystem(), &faults_);
}

}  // namespace
