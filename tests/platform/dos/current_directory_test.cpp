/*
 * Checks changing and reading the current directory by DOS names, and the free space on its disk.
 * The tests really change the process's directory, so they compare the DOS answer with what the
 * standard library reports. Names come back with backslashes, no drive letter and the spelling on
 * disk, whatever case was typed.
 */
#include "platform/dos/current_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "in_temp_dir.h"
#include "platform/dos/disk_space.h"

namespace {

using namespace dos;

class CurrentDirectoryTest : public InTempDir {
 protected:
  // The temporary directory as the system names it, and as a DOS name (it is plain ASCII).
  std::filesystem::path Real() { return std::filesystem::canonical(dir_.path()); }
  std::string DosDir() {
    std::string name = Real().string();
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
  }
};

TEST_F(CurrentDirectoryTest, GetAndChange) {
  MakeDir("F0/Sub");
  std::string name;
  ASSERT_EQ(GetCurrentDirectory(name), kOk);
  EXPECT_EQ(name, DosDir());

  ASSERT_EQ(ChangeDirectory("f0"), kOk);
  EXPECT_EQ(std::filesystem::current_path(), Real() / "F0");
  ASSERT_EQ(GetCurrentDirectory(name), kOk);
  EXPECT_EQ(name, DosDir() + "\\F0");

  ASSERT_EQ(ChangeDirectory("..\\F0\\SUB"), kOk);
  ASSERT_EQ(GetCurrentDirectory(name), kOk);
  EXPECT_EQ(name, DosDir() + "\\F0\\Sub");

  // The drive letter is accepted and dropped; the rest is an absolute path.
  ASSERT_EQ(ChangeDirectory("C:" + DosDir()), kOk);
  EXPECT_EQ(std::filesystem::current_path(), Real());
}

TEST_F(CurrentDirectoryTest, ChangingToWhatIsNoDirectoryIsPathNotFound) {
  Touch("File.dat");
  EXPECT_EQ(ChangeDirectory("Missing"), kPathNotFound);
  EXPECT_EQ(ChangeDirectory("Missing\\Deeper"), kPathNotFound);
  // A file that exists gives the same error as a missing directory.
  EXPECT_EQ(ChangeDirectory("FILE.DAT"), kPathNotFound);
  EXPECT_EQ(std::filesystem::current_path(), Real());
}

TEST_F(CurrentDirectoryTest, ADirectoryWithoutADosNameCannotBeNamed) {
  MakeDir("așa");
  // Entered by the system call, because ș has no CP437 code and so no DOS name could lead here.
  ASSERT_EQ(::chdir((dir_ / "așa").c_str()), 0);
  std::string name = "unchanged";
  EXPECT_EQ(GetCurrentDirectory(name), kPathNotFound);
  // On failure the caller's string is left untouched.
  EXPECT_EQ(name, "unchanged");
}

TEST_F(CurrentDirectoryTest, FreeDiskSpaceIsWhatAUserMayStillWrite) {
  uint64_t bytes = 0;
  ASSERT_EQ(FreeDiskSpace(bytes), kOk);
  const uint64_t expected = std::filesystem::space(dir_.path()).available;
  const uint64_t tolerance = 64 * 1024 * 1024;  // other programs write meanwhile
  // The tolerance is added on either side in turn, since subtracting unsigned values could wrap
  // below zero.
  EXPECT_LE(bytes, expected + tolerance);
  EXPECT_GE(bytes + tolerance, expected);
}

}  // namespace
