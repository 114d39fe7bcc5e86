// The start before any window: SuiteRoot and DataDir from the start directory, the move into
// F0 (found whatever its case), and the console line when F0 is missing or a name on the way
// has no DOS form.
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

// A start directory whose path holds a name the suite cannot write is refused with that
// name, even when its F0 is there.
TEST(EnterDataDirectory, ANameWithoutADosFormIsNamed) {
  const std::string noCp437 = "\" cannot be written in the suite's character set (code page 437)...Press any key";
  struct Case {
    std::string start;    // below the temporary directory; F0 is made under it
    std::string shown;    // `start` as the console shows it
    std::string message;  // what follows ": the name "
  };
  for (const auto& [start, shown, message] : std::initializer_list<Case>{
           {"firm\u0219", "firm\u0219", "firm\u0219" + noCp437},
           {"firm\u0219/Sub", "firm\u0219/Sub", "firm\u0219" + noCp437},
           {"a\\b", "a\\b", "a\\b\" holds \"\\\", which separates DOS names...Press any key"},
           {"x\xFF\x1B[2J", "x??[2J", "x??[2J" + noCp437},
       }) {
    TempDir dir;
    std::filesystem::create_directories(dir / start / "F0");
    ScopedCurrentDir cd(dir / start);
    const auto got = brolaj::EnterDataDirectory();
    ASSERT_TRUE(got) << shown;
    EXPECT_EQ(*got, dir.path().string() + "/" + shown + ": the name \"" + message);
    EXPECT_EQ(std::filesystem::current_path(), dir / start);
  }
}

TEST(EnterDataDirectory, AFileNamedF0IsNoDataDirectory) {
  TempDir dir;
  testing_support::WriteFile(dir / "F0", "x");
  ScopedCurrentDir cd(dir.path());
  EXPECT_TRUE(brolaj::EnterDataDirectory());
}

}  // namespace
