// The chooser's checks of typed names: the parts of a name, patterns, existing and valid
// directories (the root of the file system always), and the characters a file name refuses.
#include "tools/file_name_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

TEST(FileNameParts, DirectoryNameAndExtension) {
  const struct {
    const char* name;
    const char* dir;
    const char* base;
    const char* extension;
  } cases[] = {
      {"\\a\\b\\Grup.BRL", "\\a\\b\\", "Grup", ".BRL"},
      {"a/b\\c.tar.gz", "a/b\\", "c.tar", ".gz"},
      {"\\a\\*.", "\\a\\", "*", "."},
      {"Grup", "", "Grup", ""},
      {"\\a\\", "\\a\\", "", ""},
      {"\\a\\.BRL", "\\a\\", "", ".BRL"},
      {"..", "", "..", ""},
  };
  for (const auto& c : cases) {
    const brolaj::FileNameParts parts = brolaj::SplitFileName(c.name);
    EXPECT_EQ(parts.Dir, c.dir) << c.name;
    EXPECT_EQ(parts.Name, c.base) << c.name;
    EXPECT_EQ(parts.Extension, c.extension) << c.name;
  }
}

class FileNameCheckTest : public ::testing::Test {
 protected:
  FileNameCheckTest() : cd(dir.path()) {
    std::filesystem::create_directories(dir / "Arhiva");
    testing_support::WriteFile(dir / "Grup.BRL", "");
  }
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
};

TEST_F(FileNameCheckTest, Directories) {
  EXPECT_TRUE(brolaj::IsExistingDirectory("Arhiva"));
  EXPECT_TRUE(brolaj::IsExistingDirectory("ARHIVA"));  // any case, as DOS names
  EXPECT_FALSE(brolaj::IsExistingDirectory("Grup.BRL"));
  EXPECT_FALSE(brolaj::IsExistingDirectory("Arh*"));  // a pattern is no directory
  EXPECT_FALSE(brolaj::IsExistingDirectory("Lipsa"));
  EXPECT_FALSE(brolaj::IsExistingDirectory(""));

  EXPECT_TRUE(brolaj::IsValidDirectory("\\"));
  EXPECT_TRUE(brolaj::IsValidDirectory("/"));
  EXPECT_TRUE(brolaj::IsValidDirectory("C:\\"));
  EXPECT_TRUE(brolaj::IsValidDirectory("Arhiva\\"));
  EXPECT_TRUE(brolaj::IsValidDirectory("Arhiva\\..\\Arhiva"));
  EXPECT_FALSE(brolaj::IsValidDirectory("Lipsa\\"));
  EXPECT_FALSE(brolaj::IsValidDirectory("Grup.BRL\\"));
}

TEST_F(FileNameCheckTest, FileNames) {
  EXPECT_TRUE(brolaj::IsValidFileName("Nou.BRL"));
  EXPECT_TRUE(brolaj::IsValidFileName("Arhiva\\Nou.BRL"));
  EXPECT_TRUE(brolaj::IsValidFileName("Arhiva/Nou.BRL"));
  EXPECT_FALSE(brolaj::IsValidFileName("Lipsa\\Nou.BRL"));
  for (const char c : std::string(";,=+<>|\"[] ")) {
    EXPECT_FALSE(brolaj::IsValidFileName(std::string("Nu") + c + "merge.BRL")) << c;
  }
  // A directory that exists with a space in its name (Linux allows it) does not refuse its files.
  std::filesystem::create_directories(dir / "Anul 2026");
  EXPECT_TRUE(brolaj::IsValidFileName("Anul 2026\\Nou.BRL"));
}

}  // namespace
