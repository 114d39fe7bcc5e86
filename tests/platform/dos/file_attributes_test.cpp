/*
 * Checks how DOS attributes are read from and written to POSIX permission bits. A file reads as
 * archive and a directory as directory; read-only means that no write bit is set for anyone.
 * Setting attributes can change only the write bits, so hidden and system are accepted and lost.
 */
#include "platform/dos/file_attributes.h"

#include <gtest/gtest.h>

#include "in_temp_dir.h"

namespace {

using namespace dos;

class FileAttributesTest : public InTempDir {
 protected:
  uint8_t AttributesOf(std::string_view name) {
    // Preset to a value no test expects, so a call that reports success without storing anything
    // is noticed.
    uint8_t attributes = 0xFF;
    EXPECT_EQ(GetAttributes(name, attributes), kOk) << name;
    return attributes;
  }
};

TEST_F(FileAttributesTest, FilesAreArchiveDirectoriesDirectory) {
  Touch("Noises.dat");
  MakeDir("Config.lst");
  EXPECT_EQ(AttributesOf("NOISES.DAT"), kArchive);
  EXPECT_EQ(AttributesOf("config.lst"), kDirectory);
  Chmod("Noises.dat", 0444);
  EXPECT_EQ(AttributesOf("Noises.dat"), kArchive | kReadOnly);
  Chmod("Noises.dat", 0400);
  EXPECT_EQ(AttributesOf("Noises.dat"), kArchive | kReadOnly);
  Chmod("Noises.dat", 0464);  // a group that may write: not read-only
  EXPECT_EQ(AttributesOf("Noises.dat"), kArchive);
}

TEST_F(FileAttributesTest, ReadOnlyMapsToTheWriteBits) {
  Touch("A.dat");
  Chmod("A.dat", 0664);
  ASSERT_EQ(SetAttributes("a.dat", kReadOnly | kArchive), kOk);
  // All three write bits go: 0664 becomes 0444.
  EXPECT_EQ(ModeOf("A.dat"), 0444u);  // nobody may write
  ASSERT_EQ(SetAttributes("A.DAT", kArchive), kOk);
  // Only the owner's write bit returns, 0444 to 0644; the group's earlier one is not remembered.
  EXPECT_EQ(ModeOf("A.dat"), 0644u);  // the owner may write again
  Chmod("A.dat", 0660);
  ASSERT_EQ(SetAttributes("A.dat", kArchive), kOk);
  // With a write bit already set nothing changes, so the group keeps its access.
  EXPECT_EQ(ModeOf("A.dat"), 0660u);  // was not read-only: left alone
}

TEST_F(FileAttributesTest, HiddenAndSystemAreNotStored) {
  Touch("A.dat");
  Chmod("A.dat", 0644);
  ASSERT_EQ(SetAttributes("A.dat", kHidden | kSystem | kArchive), kOk);
  EXPECT_EQ(ModeOf("A.dat"), 0644u);
  EXPECT_EQ(AttributesOf("A.dat"), kArchive);
}

TEST_F(FileAttributesTest, MissingFileIsTwoMissingDirectoryThree) {
  MakeDir("Sub");
  uint8_t attributes;
  EXPECT_EQ(GetAttributes("Missing.dat", attributes), kFileNotFound);
  // The directory is found under another case, so only the file is missing.
  EXPECT_EQ(GetAttributes("SUB\\Missing.dat", attributes), kFileNotFound);
  EXPECT_EQ(GetAttributes("NoDir\\Missing.dat", attributes), kPathNotFound);
  EXPECT_EQ(SetAttributes("Missing.dat", kArchive), kFileNotFound);
  EXPECT_EQ(SetAttributes("NoDir\\Missing.dat", kArchive), kPathNotFound);
}

}  // namespace
