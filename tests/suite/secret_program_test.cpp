// password-write and bypass-write: what they accept on standard input and the files they
// leave, read back by the module's own readers.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "data/bypass_file.h"
#include "data/password_file.h"
#include "suite/secret_input.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Each case compares the whole optional, so a refusal must be an empty optional and not an empty
// string. One line end, LF or CR LF, is dropped; 255 characters pass and 256 do not. The space
// refused in a password is accepted with the flag off, where an empty input, a second line and a
// NUL are still refused.
TEST(SecretInputTest, OneLineAndForPasswordsOnlyTypableCharacters) {
  const struct {
    std::string input;
    bool password;
    std::optional<std::string> text;
  } cases[] = {
      {"Parola7\n", true, "Parola7"},
      {"Parola7\r\n", true, "Parola7"},
      {"0z[]^_`", true, "0z[]^_`"},           // the ends and the signs between the letters
      {"pass word", true, std::nullopt},       // a space
      {"parol\x86", true, std::nullopt},       // an accented letter
      {"{x", true, std::nullopt},               // past "z"
      {"/x", true, std::nullopt},               // before "0"
      {std::string(255, 'a'), true, std::string(255, 'a')},
      {std::string(256, 'a'), true, std::nullopt},
      {"pass word=1", false, "pass word=1"},
      {"", false, std::nullopt},
      {"\n", true, std::nullopt},
      {"one\ntwo\n", false, std::nullopt},
      {std::string("a\0b", 3), false, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(brolaj::suite::ParseSecret(c.input, c.password).text, c.text) << c.input << " " << c.password;
}

class SecretProgramTest : public ::testing::Test {
 protected:
  // Returns the exit code, or -1 if the program did not exit normally. The redirected streams live
  // in `io`, so they add nothing to `root`, the directory handed to the program.
  int Suite(const std::string& command, const std::string& input) {
    WriteFile(io / "stdin", input);
    const std::string line = std::string(BROLAJ_SUITE_PROGRAM) + " " + command + " '" + root.path().string() +
                             "' <'" + (io / "stdin").string() + "' 2>'" + (io / "stderr").string() + "'";
    // std::system gives a wait status, not the exit code, so it has to be unpacked before a test
    // compares it.
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  testing_support::TempDir io, root;
};

TEST_F(SecretProgramTest, PasswordWriteScramblesOrRefuses) {
  EXPECT_EQ(Suite("password-write", "Secret42\n"), 0);
  EXPECT_EQ(brolaj::UnscramblePassword(ReadFile(root / "Driver.dat")), "Secret42");
  // The space makes this password untypable; the first run's file is then the one that must
  // survive.
  EXPECT_EQ(Suite("password-write", "Secret 42\n"), 1);
  EXPECT_NE(ReadFile(io / "stderr").find("nothing written"), std::string::npos);
  EXPECT_EQ(brolaj::UnscramblePassword(ReadFile(root / "Driver.dat")), "Secret42") << "the old file stays";
}

TEST_F(SecretProgramTest, BypassWriteStoresOnlyTheHash) {
  EXPECT_EQ(Suite("bypass-write", "Intra=Repede\n"), 0);
  const std::string bytes = ReadFile(root / "Bypass.dat");
  EXPECT_EQ(bytes.find("Intra"), std::string::npos);
  EXPECT_TRUE(brolaj::BypassMatches(bytes, "Intra=Repede"));
  // The line end was dropped before hashing, so the text with it must not match.
  EXPECT_FALSE(brolaj::BypassMatches(bytes, "Intra=Repede\n"));
  EXPECT_EQ(Suite("bypass-write", ""), 1);
  EXPECT_EQ(ReadFile(root / "Bypass.dat"), bytes);
}

}  // namespace
