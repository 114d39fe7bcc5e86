/*
 * Checks renaming, deleting, hard linking and making directories by DOS names. Existing entries
 * are found whatever their case, so a new entry cannot differ from an old one by case alone. The
 * results follow DOS where POSIX is more lenient, and a missing file is told apart from a missing
 * directory on the way to it.
 */
#include "platform/dos/directory_entries.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "in_temp_dir.h"
#include "platform/dos/file_attributes.h"

namespace {

using namespace dos;

class DirectoryEntriesTest : public InTempDir {};

TEST_F(DirectoryEntriesTest, RenameNeverOverwrites) {
  Touch("Noises.dat", "data");
  Touch("Noises.bak", "backup");
  // POSIX rename would silently replace the target, so an existing one has to be refused
  // beforehand, here under another spelling.
  EXPECT_EQ(Rename("NOISES.DAT", "noises.BAK"), kAccessDenied);
  EXPECT_EQ(Read("Noises.dat"), "data");
  EXPECT_EQ(Read("Noises.bak"), "backup");

  ASSERT_EQ(Rename("NOISES.DAT", "Sounds.dat"), kOk);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Noises.bak", "Sounds.dat"}));
  EXPECT_EQ(Read("Sounds.dat"), "data");

  EXPECT_EQ(Rename("Missing.dat", "Other.dat"), kFileNotFound);
  EXPECT_EQ(Rename("NoDir\\A.dat", "Other.dat"), kPathNotFound);
  EXPECT_EQ(Rename("Sounds.dat", "NoDir\\A.dat"), kPathNotFound);
}

TEST_F(DirectoryEntriesTest, DeleteRefusesReadOnlyFilesAndDirectories) {
  Touch("Noises.dat");
  Chmod("Noises.dat", 0444);
  MakeDir("Sub");
  // POSIX needs write permission only on the directory to unlink a file, so the read-only refusal
  // has to come from Delete itself.
  EXPECT_EQ(Delete("noises.dat"), kAccessDenied);
  EXPECT_TRUE(Exists("Noises.dat"));
  EXPECT_EQ(Delete("SUB"), kAccessDenied);
  // Attributes without the read-only bit make the file writable, and then it can be deleted.
  ASSERT_EQ(SetAttributes("noises.dat", kArchive), kOk);
  EXPECT_EQ(Delete("noises.dat"), kOk);
  EXPECT_EQ(Listing(), std::vector<std::string>{"Sub"});
  EXPECT_EQ(Delete("noises.dat"), kFileNotFound);
  EXPECT_EQ(Delete("NoDir\\noises.dat"), kPathNotFound);
}

TEST_F(DirectoryEntriesTest, DeleteOwnFileTakesReadOnlyFilesToo) {
  Touch("Noises.dat.~ab12cd");
  Chmod("Noises.dat.~ab12cd", 0444);
  // Unlike Delete, this ignores the read-only state, which a temporary may have taken over from
  // the file it was to replace.
  EXPECT_EQ(DeleteOwnFile("NOISES.DAT.~AB12CD"), kOk);
  EXPECT_EQ(Listing(), std::vector<std::string>{});
  EXPECT_EQ(DeleteOwnFile("Noises.dat.~ab12cd"), kFileNotFound);
  EXPECT_EQ(DeleteOwnFile("NoDir\\noises.dat"), kPathNotFound);
}

TEST_F(DirectoryEntriesTest, HardLinkGivesASecondNameToTheSameData) {
  Touch("X.dat", "previous");
  ASSERT_EQ(HardLink("x.DAT", "X.bak"), kOk);
  // Both names must lead to one file, not to a copy with equal contents.
  EXPECT_TRUE(std::filesystem::equivalent(dir_ / "X.dat", dir_ / "X.bak"));
  EXPECT_EQ(Read("X.bak"), "previous");
  EXPECT_EQ(HardLink("X.dat", "x.BAK"), kFileExists);
  EXPECT_EQ(HardLink("Missing.dat", "Y.bak"), kFileNotFound);
  EXPECT_EQ(HardLink("X.dat", "NoDir\\Y.bak"), kPathNotFound);
}

TEST_F(DirectoryEntriesTest, MakeDirectoryNeverMakesASecondSpelling) {
  ASSERT_EQ(MakeDirectory("Config.lst"), kOk);
  // Linux itself would accept this as a second directory.
  EXPECT_EQ(MakeDirectory("CONFIG.LST"), kFileExists);
  ASSERT_EQ(MakeDirectory("CONFIG.LST\\Sub"), kOk);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "Config.lst" / "Sub"));
  EXPECT_EQ(Listing(), std::vector<std::string>{"Config.lst"});
  EXPECT_EQ(MakeDirectory("NoDir\\Sub"), kPathNotFound);
}

}  // namespace
