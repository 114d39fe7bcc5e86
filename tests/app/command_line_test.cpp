/*
 * Checks how the argument list is split into its positional values and how the suite's directories
 * follow from the current directory, each against literal strings.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

TEST(CommandLine, PositionalParameters) {
  const char* none[] = {"brolaj"};
  auto line = brolaj::ParseCommandLine(1, none);
  EXPECT_FALSE(line.accessPassword);
  EXPECT_EQ(line.userName, "SINGLE");

  const char* two[] = {"brolaj", "parola", "x"};
  line = brolaj::ParseCommandLine(3, two);
  EXPECT_EQ(line.accessPassword, "parola");
  EXPECT_EQ(line.periodCaption, "");
  EXPECT_EQ(line.userName, "SINGLE");

  const char* seven[] = {"brolaj", "p", "x", "SRL Ană", "ionescu_maria", "5", "6", "7"};
  line = brolaj::ParseCommandLine(8, seven);
  // The UTF-8 ă of the argument is stored as the single byte 0x86.
  EXPECT_EQ(line.periodCaption, "SRL An\x86");
  EXPECT_EQ(line.userName, "ionescu");
  // Seven arguments follow the program name, and params holds six.
  EXPECT_EQ(line.params.size(), 6u);
}

TEST(CommandLine, SuiteRootAndDataDir) {
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd(dir.path());
  auto dirs = brolaj::FindSuiteDirectories();
  ASSERT_TRUE(dirs);
  // Symbolic links are resolved, since the temporary directory may be reached through one.
  std::string expected = std::filesystem::canonical(dir.path()).string();
  for (char& c : expected)
    if (c == '/') c = '\\';
  EXPECT_EQ(dirs->suiteRoot, expected + "\\");
  EXPECT_EQ(dirs->dataDir, expected + "\\F0");
}

}  // namespace
