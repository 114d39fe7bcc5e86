// The bypass file: only a hash is stored, only the text opens it, and no damaged or hostile
// file opens anything or stalls the module.
#include "data/bypass_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using testing_support::WriteFile;

const std::string kText = "Deschide=Usa123";

// Each test gets a freshly made line, at the minimal cost to keep the hashing short. The optional
// can be dereferenced because `kText` is not empty; an empty text gives no line.
class BypassFileTest : public ::testing::Test {
 protected:
  BypassFileTest() : cd(dir.path()), line(*brolaj::BypassFileLine(kText, brolaj::MinimalHashCost())) {}

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  const std::string line;
};

TEST_F(BypassFileTest, OneHashLineThatOnlyTheTextMatches) {
  EXPECT_TRUE(line.starts_with("$argon2id$v=19$m="));
  EXPECT_TRUE(line.ends_with("\r\n"));
  EXPECT_EQ(line.find(kText), std::string::npos);
  // A second line for the same text differs, so two lines cannot be compared to see whether their
  // texts are equal; `BypassMatches` has to do it.
  EXPECT_NE(line, *brolaj::BypassFileLine(kText, brolaj::MinimalHashCost())) << "salted";

  EXPECT_TRUE(brolaj::BypassMatches(line, kText));
  EXPECT_TRUE(brolaj::BypassMatches(line.substr(0, line.size() - 2) + "\n", kText));
  EXPECT_FALSE(brolaj::BypassMatches(line, "Deschide=Usa124"));
  EXPECT_FALSE(brolaj::BypassMatches(line, ""));
  EXPECT_EQ(brolaj::BypassFileLine("", brolaj::MinimalHashCost()), std::nullopt);
}

TEST_F(BypassFileTest, DamagedOrHostileFilesOpenNothing) {
  const std::string hash = line.substr(0, line.size() - 2);
  std::string flipped = line;
  // Three characters before the line end, so inside the hash. Choosing between 'A' and 'B' makes
  // sure that the character really changes.
  flipped[line.size() - 5] = flipped[line.size() - 5] == 'A' ? 'B' : 'A';
  std::string costly = hash;
  // Only the digits between "m=" and the next comma are replaced, so the line keeps its form.
  // Argon2 counts memory in KiB: 4194304 * 1024 bytes is 4 GiB. The costs are read from the line
  // itself, so without a limit the file would decide how much memory and time a check takes.
  const size_t m = costly.find("m=") + 2;
  costly.replace(m, costly.find(',', m) - m, "4194304");  // 4 GiB
  std::string slow = hash;
  const size_t t = slow.find("t=") + 2;
  slow.replace(t, slow.find(',', t) - t, "4000000000");
  std::string argon2i = hash;
  argon2i.replace(0, 9, "$argon2i");
  const std::string cases[] = {
      "",
      "\r\n",
      kText + "\r\n",                         // the text itself is no hash
      hash.substr(0, hash.size() - 10),      // cut short
      flipped,
      hash + "\r\n" + hash + "\r\n",         // two lines
      hash.substr(0, 20) + '\0' + hash.substr(21),
      hash + std::string(200, 'A'),          // longer than a hash can be
      costly,
      slow,
      argon2i,
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(brolaj::BypassMatches(bytes, kText)) << bytes;
}

TEST_F(BypassFileTest, TheFileOfTheSuiteRoot) {
  EXPECT_FALSE(brolaj::BypassOpens("", kText)) << "no file, no bypass";
  WriteFile(dir / "Bypass.dat", line);
  EXPECT_TRUE(brolaj::BypassOpens("", kText));
  EXPECT_FALSE(brolaj::BypassOpens("", "wrong"));
  // The first line alone would match; the 1 MiB of line ends after it is what makes the file
  // refused.
  WriteFile(dir / "Bypass.dat", line + std::string(1 << 20, '\n'));
  EXPECT_FALSE(brolaj::BypassOpens("", kText)) << "a large file is no hash line";
}

}  // namespace
