// The scrambled password file: exact records, the round trip, and damaged files that must
// give no valid password.
#include "data/password_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using testing_support::WriteFile;

// Record i of character c: (c + 1) * 40503 + (i + 1) * 7919, little-endian.
// 'a' (97) at 0: 98 * 40503 + 7919 = 3977213 = 0x003CAFFD; at 1: 3985132 = 0x003CCEEC.
const std::string kAa("\xFD\xAF\x3C\x00\xEC\xCE\x3C\x00", 8);

TEST(PasswordFileTest, RecordsAreScrambledPerPositionAndReadBack) {
  EXPECT_EQ(brolaj::ScramblePassword("aa"), kAa);
  EXPECT_EQ(brolaj::UnscramblePassword(kAa), "aa");
  EXPECT_EQ(brolaj::UnscramblePassword(""), "");

  std::string typable;
  for (char c = '0'; c <= 'z'; ++c) typable += c;
  std::string longest(brolaj::kPasswordMax, '\xFF');
  longest[0] = '\x01';
  for (const std::string& password : {typable, longest, std::string("?")})
    EXPECT_EQ(brolaj::UnscramblePassword(brolaj::ScramblePassword(password)), password);
}

TEST(PasswordFileTest, DamagedRecordsHoldNoValidPassword) {
  std::string offByOne = kAa;
  offByOne[4] = '\xED';
  std::string negative = kAa;
  negative[7] = '\x80';
  const std::string nulCharacter = brolaj::ScramblePassword(std::string(1, '\0'));  // 40503 + 7919
  const std::string cases[] = {
      kAa.substr(0, 7),                                                 // length not a multiple of 4
      kAa + "\x01",                                                     // one byte too many
      offByOne,                                                         // a record off by one
      negative,                                                         // a negative record
      std::string(4, '\0'),                                             // a zero record
      nulCharacter,                                                     // character 0
      brolaj::ScramblePassword(std::string(brolaj::kPasswordMax + 1, 'a')),  // 256 records
  };
  for (const std::string& records : cases) EXPECT_EQ(brolaj::UnscramblePassword(records), std::nullopt);
}

TEST(PasswordFileTest, TheFileOfTheSuiteRoot) {
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd(dir.path());
  EXPECT_EQ(brolaj::ReadExpectedPassword(""), "") << "no file: an empty password";
  WriteFile(dir / "Driver.dat", "");
  EXPECT_EQ(brolaj::ReadExpectedPassword(""), "");
  WriteFile(dir / "Driver.dat", kAa);
  EXPECT_EQ(brolaj::ReadExpectedPassword(""), "aa");
  WriteFile(dir / "Driver.dat", kAa + std::string(1, '\0'));
  EXPECT_EQ(brolaj::ReadExpectedPassword(""), std::nullopt);
  std::string thousands;
  for (int i = 0; i < 5000; ++i) thousands += kAa;
  WriteFile(dir / "Driver.dat", thousands);
  EXPECT_EQ(brolaj::ReadExpectedPassword(""), std::nullopt);
}

}  // namespace
