// firm-state: the options read, the files written, shortened and removed in a firm
// directory as the other modules leave them, the description of what is there, and the
// program's exit codes.
#include "suite/firm_state.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using brolaj::suite::ParseStateChanges;
using brolaj::suite::StateChange;
using brolaj::suite::StateFile;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Parses and applies `options` in `dir`; the first failure, if any.
std::optional<std::string> Apply(const fs::path& dir, const std::vector<std::string>& options) {
  // The whole list is parsed first, so a wrong option leaves the directory untouched.
  const auto parsed = ParseStateChanges(options);
  if (parsed.error) return parsed.error;
  // Changes run in the order given and stop at the first failure; those already made stay on disk.
  for (const StateChange& change : parsed.changes)
    if (auto failure = brolaj::suite::ApplyStateChange(dir, change)) return failure;
  return std::nullopt;
}

TEST(FirmStateTest, OptionsWriteTheFilesAsTheModulesLayThemOut) {
  TempDir dir;
  ASSERT_FALSE(Apply(dir.path(), {"--period", "3.2026", "--modified", "0", "--error"}));
  EXPECT_EQ(ReadFile(dir / "Luna&an.Dat"), "\x03\xEA\x07");
  EXPECT_EQ(ReadFile(dir / "Modificat.dat"), std::string(1, '\0'));
  EXPECT_EQ(ReadFile(dir / "error.!!!").size(), 1u);
  EXPECT_EQ(brolaj::suite::DescribeFirmState(dir.path()),
            "Luna&an.Dat\t3.2026\nModificat.dat\t0\nerror.!!!\tpresent\n");

  // Out-of-range values are written too: the module must cope with them.
  ASSERT_FALSE(Apply(dir.path(), {"--period", "0.1992", "--modified", "255"}));
  // The length is given because the text starts with a zero byte, where the plain constructor
  // would stop. C8 07 is 0x07C8, or 1992.
  EXPECT_EQ(ReadFile(dir / "Luna&an.Dat"), std::string("\x00\xC8\x07", 3));
  EXPECT_EQ(ReadFile(dir / "Modificat.dat"), "\xFF");
}

TEST(FirmStateTest, ShortenAndRemoveInTheOrderGivenKeepingAnExistingSpelling) {
  TempDir dir;
  WriteFile(dir / "LUNA&AN.DAT", "\x05\xE9\x07");
  WriteFile(dir / "MODIFICAT.DAT", "\x01");
  WriteFile(dir / "Error.!!!", "x");
  // period=2 keeps the first two of three bytes, and modified=0 leaves an empty file, which is not
  // the same as a removed one.
  ASSERT_FALSE(Apply(dir.path(), {"--shorten", "period=2", "--shorten", "modified=0", "--remove", "error"}));
  EXPECT_EQ(ReadFile(dir / "LUNA&AN.DAT"), "\x05\xE9");
  EXPECT_EQ(ReadFile(dir / "MODIFICAT.DAT"), "");
  EXPECT_FALSE(fs::exists(dir / "Error.!!!"));
  EXPECT_FALSE(fs::exists(dir / "Luna&an.Dat")) << "no second spelling beside the first";
  // The description uses its own names whatever the spelling on disk, and shows a file of the
  // wrong size as its length and its bytes in hex.
  EXPECT_EQ(brolaj::suite::DescribeFirmState(dir.path()),
            "Luna&an.Dat\t2 bytes: 05 E9\nModificat.dat\t0 bytes:\nerror.!!!\tabsent\n");

  // The first option writes 01 EB 07 over the two bytes left, then the second cuts that to 01.
  ASSERT_FALSE(Apply(dir.path(), {"--period", "1.2027", "--shorten", "period=1"}));
  EXPECT_EQ(ReadFile(dir / "LUNA&AN.DAT"), "\x01");
  ASSERT_FALSE(Apply(dir.path(), {"--remove", "error"})) << "removing what is not there is no error";

  WriteFile(dir / "LUNA&AN.DAT", std::string(20, 'a'));
  // The letter a is 0x61. A long file is shown in part, with dots for the rest.
  EXPECT_NE(brolaj::suite::DescribeFirmState(dir.path()).find("Luna&an.Dat\t20 bytes: 61 61"), std::string::npos);
  EXPECT_NE(brolaj::suite::DescribeFirmState(dir.path()).find(" ...\n"), std::string::npos);

  // The file is empty by now, and shortening must not lengthen it to 3 bytes.
  const auto error = Apply(dir.path(), {"--shorten", "modified=3"});
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("it holds 0"), std::string::npos) << *error;
  EXPECT_TRUE(Apply(dir.path(), {"--remove", "error", "--shorten", "error=0"})) << "nothing to shorten";
}

TEST(FirmStateTest, WrongOptionsAreRefusedBeforeAnythingIsDone) {
  // The number limits are those of the stored fields, not of the calendar: 256 does not fit the
  // month byte, nor 70000 the two-byte year. --remove takes a word such as error, not a file name.
  const std::vector<std::vector<std::string>> cases = {
      {"--period"},         {"--period", "3"},           {"--period", "3.70000"}, {"--period", "256.2026"},
      {"--period", "a.b"},  {"--modified", "-1"},        {"--modified", "256"},  {"--shorten", "period"},
      {"--shorten", "x=1"}, {"--shorten", "period=-1"}, {"--remove", "Luna&an.Dat"}, {"--error", "1"},
      {"--frobnicate"},
  };
  for (const auto& options : cases) {
    const auto parsed = ParseStateChanges(options);
    EXPECT_TRUE(parsed.error) << testing::PrintToString(options);
    // No change is handed over with an error, so a caller cannot apply part of a list.
    EXPECT_TRUE(parsed.changes.empty());
  }
}

TEST(FirmStateTest, TheProgramDescribesChangesAndReportsFailuresWithItsExitCodes) {
  TempDir dir, io;
  // Output goes to io, apart from the firm directory, so a run's own files do not mix with those
  // under test.
  const auto run = [&](const std::string& arguments) {
    const std::string command = std::string("'") + BROLAJ_SUITE_PROGRAM + "' firm-state " + arguments + " >'" +
                                (io / "out").string() + "' 2>'" + (io / "err").string() + "'";
    // system returns a wait status, not the exit code; WEXITSTATUS has a meaning only after a
    // normal exit.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    return WEXITSTATUS(status);
  };
  const std::string firm = "'" + dir.path().string() + "'";
  EXPECT_EQ(run(firm + " --period 12.2026 --modified 1"), 0);
  EXPECT_EQ(ReadFile(io / "out"), "");
  EXPECT_EQ(run(firm), 0);
  EXPECT_EQ(ReadFile(io / "out"), "Luna&an.Dat\t12.2026\nModificat.dat\t1\nerror.!!!\tabsent\n");
  // Exit code 1 is for a request that failed, here 9 bytes wanted of a file of 3; code 2 below is
  // for wrong options.
  EXPECT_EQ(run(firm + " --shorten period=9"), 1);
  EXPECT_NE(ReadFile(io / "err").find("cannot shorten"), std::string::npos);
  EXPECT_EQ(run(firm + " --period x"), 2);
  EXPECT_NE(ReadFile(io / "err").find("usage:"), std::string::npos);
  EXPECT_EQ(run("'" + (dir / "none").string() + "' --error"), 1);
  EXPECT_NE(ReadFile(io / "err").find("is not a directory"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "Luna&an.Dat"), "\x0C\xEA\x07") << "what failed changed nothing";
}

}  // namespace
