/*
 * Drives dos::File against real files in a fresh temporary directory, checking both the DOS code a
 * call returns and what is left on disk. Names go in as a DOS program would type them, in any
 * case, while results are looked up by exact disk name through the fixture, without going through
 * File. The tests follow one cycle: Open with a mode, then Read, Write or Seek on one shared
 * position, then Close, after which the same object can be opened again. Pipes, sockets and
 * devices come last, where a plain open could block.
 */
#include "platform/dos/file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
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
  ASSERT_EQ(file.Seek(2), kOk);
  char buffer[8] = {};
  size_t done = 0;
  ASSERT_EQ(file.Read(buffer, 8, done), kOk);  // the end of the file is no error
  // Only `done` bounds the text: from offset 2 of six bytes, four remain of the eight asked for.
  EXPECT_EQ(std::string(buffer, done), "cdef");
  // The read left the position at the end, so this seek must count from the start; the write then
  // replaces one byte in place and the length stays 6.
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
  // The closed object is used again. kReadWrite keeps the three bytes, so offset 3 is the end and
  // "er" extends "new" to "newer".
  ASSERT_EQ(file.Open("noises.dat", OpenMode::kReadWrite), kOk);
  ASSERT_EQ(file.Seek(3), kOk);
  ASSERT_EQ(file.Write("er", 2), kOk);
  ASSERT_EQ(file.Close(), kOk);
  // A single entry shows that neither spelling made a second file, which a case-sensitive disk
  // would have allowed.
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
  // A missing last part is kFileNotFound, but a missing directory before it is kPathNotFound, even
  // when creating. Directories and read-only files are refused in the modes that write.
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
    File file;
    EXPECT_EQ(file.Open(name, mode), error) << name;
    EXPECT_FALSE(file.IsOpen()) << name;
  }
  // kCreate truncates, so the kept content shows that the refusal came before the file was
  // changed.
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
  // A refused write does not spoil the handle: the Close after it still succeeds.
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
  // The failed seek leaves the file open, as the kOk from the next Close shows; a second Close is
  // then an error, not a no-op.
  EXPECT_EQ(file.Seek(-1), kSeekError);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(file.Close(), kInvalidHandle);
}

TEST_F(FileTest, MovingAFileHandsOverTheOpenHandle) {
  File first;
  ASSERT_EQ(first.Open("A.dat", OpenMode::kCreate), kOk);
  File second = std::move(first);
  // The handle has one owner at a time: the source must report closed, while the target can write
  // and close.
  EXPECT_FALSE(first.IsOpen());
  ASSERT_EQ(second.Write("moved", 5), kOk);
  ASSERT_EQ(second.Close(), kOk);
  EXPECT_EQ(Read("A.dat"), "moved");
}

TEST_F(FileTest, WritingOnAFullDeviceIsDiskFull) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  File file;
  ASSERT_EQ(file.Open("\\dev\\full", OpenMode::kCreate), kOk);
  // On Linux each write to /dev/full fails with ENOSPC, which has to arrive as kDiskFull.
  EXPECT_EQ(file.Write("x", 1), kDiskFull);
  file.Close();
}

// A FIFO, a device or a socket in place of one of the suite's files: opening it to read must
// neither wait for a writer nor take it, whatever the mode that reads.
TEST_F(FileTest, OnlyARegularFileOpensForReadingAndAPipeDoesNotWait) {
  ASSERT_EQ(::mkfifo((dir_ / "Fifo.dat").c_str(), 0644), 0);
  std::vector<std::string> names = {"FIFO.DAT"};
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir_ / "Socket.dat").string();
  // sun_path is a short fixed array, so under a long temporary path the socket case is left out
  // instead of failing the test. The copy takes one byte more for the terminating zero.
  if (socketPath.size() < sizeof address.sun_path) {
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    names.push_back("socket.dat");
  }
  // A character device like the system's null device, made here (only root may make one).
  if (::mknod((dir_ / "Null.dat").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) names.push_back("Null.dat");
  for (const std::string& name : names) {
    for (OpenMode mode : {OpenMode::kRead, OpenMode::kReadWrite}) {
      File file;
      // Linux opens a FIFO for reading and writing without waiting, so kReadWrite is denied only
      // if the file's type is checked; with kRead, a blocking open would hang here.
      EXPECT_EQ(file.Open(name, mode), kAccessDenied) << name << " " << int(mode);
      EXPECT_FALSE(file.IsOpen()) << name;
    }
  }
  ::close(sock);
}

// The one name a user gives knowing it is a pipe is read as a stream.
TEST_F(FileTest, APipeOpensAsAStreamWhenAskedFor) {
  ASSERT_EQ(::mkfifo((dir_ / "Pipe").c_str(), 0600), 0);
  // The test holds the pipe open for writing, so the open has its writer and does not wait.
  const int writer = ::open((dir_ / "Pipe").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "secret\n", 7), 7);
  File file;
  ASSERT_EQ(file.Open("pipe", OpenMode::kReadStream), kOk);
  // Exactly the seven bytes already in the pipe: the writer stays open, so there is no end of file
  // to stop a longer read.
  char buffer[7];
  size_t done = 0;
  ASSERT_EQ(file.Read(buffer, sizeof buffer, done), kOk);
  EXPECT_EQ(std::string(buffer, done), "secret\n");
  EXPECT_EQ(file.Close(), kOk);
  ::close(writer);
}

}  // namespace
