// The start before any window: SuiteRoot and DataDir from the start directory, the move into
// F0 (found whatever its case), and the console line when F0 is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/start_up.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ScopedCurrentDir;
using testing_support::TempDir;

// The DOS form of a Linux directory: backslashes for slashes.
std::string DosName(const std::filesystem::path& p) {
  std::string s = p.string();
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

TEST(EnterDataDirectory, MovesIntoF0UnderTheStartDirectory) {
  TempDir dir;
  std::filesystem::create_directory(dir / "f0");
  ScopedCurrentDir cd(dir.path());
  EXPECT_EQ(brolaj::EnterDataDirectory(), std::nullopt);
  EXPECT_EQ(brolaj::SuiteRoot, DosName(dir.path()) + "\\");
  EXPECT_EQ(brolaj::DataDir, DosName(dir.path()) + "\\F0");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir / "f0"));
}

TEST(EnterDataDirectory, WithoutF0GivesTheConsoleLineAndStaysPut) {
  TempDir dir;
  ScopedCurrentDir cd(dir.path());
  const auto message = brolaj::EnterDataDirectory();
  ASSERT_TRUE(message);
  EXPECT_EQ(*message, DosName(dir.path()) + "\\F0: path not found...Press any key");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.path()));
}

TEST(EnterDataDirectory, AFileNamedF0IsNoDataDirectory) {
  TempDir dir;
  testing_support::WriteFile(dir / "F0", "x");
  ScopedCurrentDir cd(dir.path());
  EXPECT_TRUE(brolaj::EnterDataDirectory());
}

}  // namespace
