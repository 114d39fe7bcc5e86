/*
 * Runs dos::File against real files in a fresh temporary directory and checks two things: the
 * DosError of each call, and what the disk holds afterwards, read back through Listing and Read
 * rather than through the File under test. A File goes from Open through reads, writes and seeks
 * to Close, and it can be opened again after that. Names are given in mixed case because an
 * existing entry has to be found whatever its spelling.
 */
#include "platform/dos/file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "in_temp_dir.h"

namespace {

using namespace dos;

class FileTest : public InTempDir {};

TEST_F(FileTest, CreateWriteSeekReadSize) {
  File file;
  ASSERT_EQ(file.Open("New.Dat", OpenMode::kCreate), kOk);
  EXPECT_TRUE(file.IsOpen());
  ASSERT_EQ(file.Write("abcdef", 6), kOk);
  int64_t size = -1;
  ASSERT_EQ(file.Size(size), kOk);
  EXPECT_EQ(size, 6);
  // Seek counts from the start of the file. The write left the position at 6, so without this the
  // read would find nothing; from 2 it gets four bytes of the eight asked for, and done says so.
  ASSERT_EQ(file.Seek(2), kOk);
  char buffer[8] = {};
  size_t done = 0;
  ASSERT_EQ(file.Read(buffer, 8, done), kOk);  // the end of the file is no error
  EXPECT_EQ(std::string(buffer, done), "cdef");
  // The read ended at 6. Going back to 1 makes the next write replace only the "b" and leave the
  // length at 6.
  ASSERT_EQ(file.Seek(1), kOk);
  ASSERT_EQ(file.Write("X", 1), kOk);
  ASSERT_EQ(file.Sync(), kOk);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(Listing(), std::vector<std::string>{"New.Dat"});
  EXPECT_EQ(Read("New.Dat"), "aXcdef");
}

TEST_F(FileTest, AnExistingFileIsRewrittenUnderItsOwnSpelling) {
  Touch("Noises.dat", "old content");
  File file;
  ASSERT_EQ(file.Open("NOISES.DAT", OpenMode::kCreate), kOk);  // truncates
  ASSERT_EQ(file.Write("new", 3), kOk);
  ASSERT_EQ(file.Close(), kOk);
  ASSERT_EQ(file.Open("noises.dat", OpenMode::kReadWrite), kOk);
  // Opening with kReadWrite keeps the content, so position 3 is its end and the two bytes extend
  // "new" to "newer".
  ASSERT_EQ(file.Seek(3), kOk);
  ASSERT_EQ(file.Write("er", 2), kOk);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(Listing(), std::vector<std::string>{"Noises.dat"});
  EXPECT_EQ(Read("Noises.dat"), "newer");
}

TEST_F(FileTest, OpenFailuresGiveDosCodes) {
  MakeDir("Sub");
  Touch("ReadOnly.dat", "keep");
  Chmod("ReadOnly.dat", 0444);
  Touch("Exists.dat");
  struct Case {
    const char* name;
    OpenMode mode;
    DosError error;
  };
  for (const auto& [name, mode, error] : std::initializer_list<Case>{
           {"Missing.dat", OpenMode::kReadWrite, kFileNotFound},
           {"NoDir\\Missing.dat", OpenMode::kReadWrite, kPathNotFound},
           {"NoDir\\New.dat", OpenMode::kCreate, kPathNotFound},
           {"SUB", OpenMode::kReadWrite, kAccessDenied},
           {"Sub", OpenMode::kCreate, kAccessDenied},
           {"READONLY.DAT", OpenMode::kReadWrite, kAccessDenied},  // as under DOS, root or not
           {"ReadOnly.dat", OpenMode::kCreate, kAccessDenied},
           {"EXISTS.DAT", OpenMode::kCreateNew, kFileExists},
       }) {
    // A new File for each case, so that no case can inherit a handle from the one before.
    File file;
    EXPECT_EQ(file.Open(name, mode), error) << name;
    EXPECT_FALSE(file.IsOpen()) << name;
  }
  // A refused kCreate must fail before it truncates, so the old content is still there.
  EXPECT_EQ(Read("ReadOnly.dat"), "keep");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Exists.dat", "ReadOnly.dat", "Sub"}));
}

TEST_F(FileTest, AReadOnlyFileOpensForReading) {
  Touch("Balanta.dat", "data");
  Chmod("Balanta.dat", 0444);
  File file;
  ASSERT_EQ(file.Open("BALANTA.DAT", OpenMode::kRead), kOk);
  char buffer[8];
  size_t done = 0;
  ASSERT_EQ(file.Read(buffer, sizeof buffer, done), kOk);
  EXPECT_EQ(std::string(buffer, done), "data");
  EXPECT_EQ(file.Write("x", 1), kAccessDenied);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(Read("Balanta.dat"), "data");
  EXPECT_EQ(file.Open("Missing.dat", OpenMode::kRead), kFileNotFound);
}

TEST_F(FileTest, ClosedFileAndBadSeek) {
  File file;
  char byte;
  size_t done;
  EXPECT_EQ(file.Read(&byte, 1, done), kInvalidHandle);
  EXPECT_EQ(file.Write("x", 1), kInvalidHandle);
  EXPECT_EQ(file.Close(), kInvalidHandle);
  ASSERT_EQ(file.Open("A.dat", OpenMode::kCreate), kOk);
  EXPECT_EQ(file.Seek(-1), kSeekError);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(file.Close(), kInvalidHandle);
}

TEST_F(FileTest, MovingAFileHandsOverTheOpenHandle) {
  File first;
  ASSERT_EQ(first.Open("A.dat", OpenMode::kCreate), kOk);
  File second = std::move(first);
  EXPECT_FALSE(first.IsOpen());
  ASSERT_EQ(second.Write("moved", 5), kOk);
  ASSERT_EQ(second.Close(), kOk);
  EXPECT_EQ(Read("A.dat"), "moved");
}

TEST_F(FileTest, WritingOnAFullDeviceIsDiskFull) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  File file;
  // The leading backslash makes the name absolute, so this open leaves the temporary directory.
  ASSERT_EQ(file.Open("\\dev\\full", OpenMode::kReadWrite), kOk);
  // The error has to come from Write itself, so the byte may not wait in a buffer until Close.
  EXPECT_EQ(file.Write("x", 1), kDiskFull);
  file.Close();
}

}  // namespace
