/*
 * Checks reading and writing of balance files on disk, by content and by error message. The tests
 * compose a file image from byte helpers, store it in a temporary directory and read it back with
 * a registry that the fixture fills first, since the reader finds types by their numbers there. A
 * good read returns the collection and the number of bytes left behind it; a failed one returns no
 * balance and a reason.
 */
#include "suite/balance_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/balance_bytes.h"

namespace {

using namespace balance_bytes;
using brolaj::suite::ReadBalanceFile;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// An account with one analytic account below it, so that the truncation test also cuts inside a
// nested collection.
const std::string kFile =
    Collection(1, 1, 1, Account(401, "Furn", 1, 1, Amounts(kOne), Collection(1, 1, 1, Account(1, "", 1, 0, Amounts(kZero)), 1)), 1);

class BalanceFileTest : public ::testing::Test {
 protected:
  BalanceFileTest() { brolaj::RegisterBalanceTypes(registry); }

  // Uses EXPECT throughout, because ASSERT cannot stand in a function that returns a value.
  std::string ErrorReading(const std::string& bytes) {
    WriteFile(dir / "CSimplu.dat", bytes);
    auto read = ReadBalanceFile(dir / "CSimplu.dat", registry);
    EXPECT_FALSE(read.balance);
    EXPECT_NE(read.error.find((dir / "CSimplu.dat").string()), std::string::npos) << read.error;
    return read.error;
  }

  streams::TypeRegistry registry;
  TempDir dir;
};

TEST_F(BalanceFileTest, ReadsAndWritesTheWholeFile) {
  WriteFile(dir / "in.dat", kFile);
  auto read = ReadBalanceFile(dir / "in.dat", registry);
  ASSERT_TRUE(read.balance) << read.error;
  EXPECT_EQ(read.trailingBytes, 0u);
  ASSERT_EQ(read.balance->Count(), 1);
  EXPECT_EQ(read.balance->Account(0)->Number, 401);
  // A successful write returns nothing that tests as true.
  EXPECT_FALSE(brolaj::suite::WriteBalanceFile(dir / "out.dat", *read.balance, registry));
  EXPECT_EQ(ReadFile(dir / "out.dat"), kFile);
}

TEST_F(BalanceFileTest, ReportsWhyAFileIsNotABalance) {
  EXPECT_NE(ReadBalanceFile(dir / "none.dat", registry).error.find("No such file"), std::string::npos);
  EXPECT_NE(ErrorReading("").find("truncated or damaged"), std::string::npos);
  EXPECT_NE(ErrorReading(Word(0)).find("holds no object"), std::string::npos);
  // The extra word in front is taken as the type number: 0x1234 is 4660.
  EXPECT_NE(ErrorReading(Word(0x1234) + kFile).find("unknown type 4660"), std::string::npos);
  // An account alone is a readable object of a registered type, but not the collection a balance
  // must start with.
  EXPECT_NE(ErrorReading(Account(401, "", 0, 0, Amounts(kOne))).find("type 60003, not the account collection 60002"),
            std::string::npos);
  // An exponent of all ones with these top mantissa bits is a NaN in the 80-bit format.
  const std::string nan = Real80(false, 0x7FFF, 0xC000000000000000);
  EXPECT_NE(ErrorReading(Collection(1, 1, 1, Account(1, "", 0, 0, Amounts(nan)), 1)).find("damaged"),
            std::string::npos);
}

TEST_F(BalanceFileTest, EveryTruncationIsAnError) {
  // Runs from the empty file to one byte short of the whole, which is itself valid and so left
  // out.
  for (size_t size = 0; size < kFile.size(); ++size) {
    SCOPED_TRACE(size);
    ErrorReading(kFile.substr(0, size));
  }
}

TEST_F(BalanceFileTest, BytesAfterTheCollectionAreCountedNotRead) {
  WriteFile(dir / "in.dat", kFile + "xyz");
  auto read = ReadBalanceFile(dir / "in.dat", registry);
  ASSERT_TRUE(read.balance) << read.error;
  EXPECT_EQ(read.trailingBytes, 3u);
}

}  // namespace
