// Later firms kept as balance images and added position by position, several at once, against
// their accounts added firm after firm: the same sum to the last bit on random groups whose
// charts match, differ in a leaf, break an account down differently, repeat or disorder
// numbers, or hold amounts near the top of the 80-bit range; the images read exactly the
// balances the reader reads, and a file too large for an image is read the usual way.
#include "balance/positional_sum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "app/stream_types.h"
#include "balance/balance_file.h"
#include "balance/balance_reader.h"
#include "balance/consolidated_balance.h"
#include "platform/streams/stream.h"
#include "support/temp_dir.h"

namespace {

using namespace brolaj;

std::string Stored(const AccountCollection& balance) {
  streams::TMemoryStream out;
  out.Put(&balance);
  return out.bytes();
}

// A random balance of `chart`'s seed: the same numbers and shape for every firm of one seed,
// amounts of the firm's own; `huge` gives amounts near the largest finite.
std::unique_ptr<AccountCollection> RandomBalance(uint32_t chartSeed, uint32_t firm, bool huge, int depth = 1) {
  std::mt19937 chart(chartSeed + uint32_t(depth) * 7919), amounts(firm * 104729 + chartSeed + uint32_t(depth));
  auto collection = NewAccountCollection();
  const int count = std::uniform_int_distribution<int>(depth == 1 ? 3 : 0, depth == 1 ? 12 : 4)(chart);
  uint16_t number = 0;
  for (int i = 0; i < count; ++i) {
    BalanceAccount account;
    number = uint16_t(number + std::uniform_int_distribution<int>(1, 9)(chart));
    account.Number = number;
    account.Side = uint16_t(chart() % 3);
    account.Name = "Cont " + std::to_string(number);
    for (auto& amount : account.Amounts)
      amount = huge ? std::numeric_limits<text::Amount>::max() / 4 * (amounts() % 3)
                    : text::Amount(std::uniform_int_distribution<int64_t>(-90'000, 90'000'000)(amounts)) / 100;
    if (depth < 3 && chart() % 3 == 0) {
      account.Kind = 1;
      account.Analytics = RandomBalance(chartSeed * 31 + uint32_t(i), firm, huge, depth + 1);
    }
    collection->Append(std::move(account));
  }
  return collection;
}

// The first account of `balance` with analytics, or none.
BalanceAccount* Broken(AccountCollection& balance) {
  for (BalanceAccount& account : balance.Accounts())
    if (account.HasAnalytics()) return &account;
  return nullptr;
}

// How a later firm's balance departs from the chart.
enum class Change { kNone, kLeafRenumbered, kNotBrokenDown, kEqualNumbers, kHuge };

std::unique_ptr<AccountCollection> Changed(std::unique_ptr<AccountCollection> balance, Change change) {
  BalanceAccount* broken = Broken(*balance);
  switch (change) {
    case Change::kNone: case Change::kHuge: break;
    case Change::kLeafRenumbered: balance->Accounts().back().Number = 65000; break;
    case Change::kNotBrokenDown: if (broken) broken->Kind = 0; break;
    case Change::kEqualNumbers:
      if (balance->Count() > 1) balance->Accounts()[1].Number = balance->Accounts()[0].Number;
      break;
  }
  return balance;
}

// The firms' accounts added firm after firm, each from its own balance; stops at a sum beyond
// the finite.
std::string FirmAfterFirm(const std::vector<std::string>& files) {
  auto sum = ReadBalance(files[0]);
  for (size_t k = 1; k < files.size(); ++k)
    if (AddFirmBalance(*sum, *ReadBalance(files[k])).overflowKey) return "overflow at firm " + std::to_string(k + 1);
  return Stored(*sum);
}

// The same as the run adds them: images, those that go by position waiting to be added
// together before any other and at the end.
std::string ByPosition(const std::vector<std::string>& files, int workers, int& taken) {
  auto sum = ReadBalance(files[0]);
  PositionalSum positional(*sum);
  for (size_t k = 1; k < files.size(); ++k) {
    std::optional<BalanceImage> read = BalanceImage::Of(files[k]);
    if (!read) return "no image of firm " + std::to_string(k + 1);
    const auto image = std::make_shared<const BalanceImage>(std::move(*read));
    if (positional.Take(image, workers)) {
      ++taken;
      continue;
    }
    positional.AddTaken(workers);
    const MergeTally tally = AddFirmBalance(*sum, *image, workers);
    positional.AddedElsewhere(image->LargestExponent());
    if (tally.overflowKey) return "overflow at firm " + std::to_string(k + 1);
  }
  positional.AddTaken(workers);
  return Stored(*sum);
}

class PositionalSumTest : public ::testing::Test {
 protected:
  PositionalSumTest() { RegisterStreamTypes(); }
};

TEST_F(PositionalSumTest, GivesTheSumsOfAddingFirmAfterFirm) {
  int taken = 0, alone = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    const bool equalNumbersInSum = seed % 9 == 0, notBrokenDownInSum = seed % 9 == 4;
    std::vector<std::string> files;
    const int firms = std::uniform_int_distribution<int>(2, 10)(random);
    bool sumChanged = false;
    for (int k = 1; k <= firms; ++k) {
      const Change first = equalNumbersInSum    ? Change::kEqualNumbers
                           : notBrokenDownInSum ? Change::kNotBrokenDown
                                                : Change::kNone;
      const Change change = k == 1 ? first : Change(random() % 2 ? 0 : random() % 5);
      files.push_back(Stored(*Changed(RandomBalance(seed, uint32_t(k), change == Change::kHuge), change)));
      if (k == 1) sumChanged = files[0] != Stored(*RandomBalance(seed, 1, false));
    }
    const std::string expected = FirmAfterFirm(files);
    int takenHere = 0;
    EXPECT_EQ(ByPosition(files, 1, takenHere), expected) << "seed " << seed;
    int takenOnThreads = 0;
    EXPECT_EQ(ByPosition(files, 4, takenOnThreads), expected) << "seed " << seed;
    taken += takenHere;
    alone += firms - 1 - takenHere;
    if (sumChanged) {
      EXPECT_EQ(takenHere, 0) << "seed " << seed << ": a sum with equal numbers, or analytics under an account "
                              << "not broken down, is never gone through by position";
    }
  }
  // Both ways were taken, many times.
  EXPECT_GT(taken, 60);
  EXPECT_GT(alone, 30);
}

TEST_F(PositionalSumTest, TakesNoFirmWhoseAmountsCouldAddBeyondTheFinite) {
  // Ten firms of the largest amounts that go by position: the sum stays finite.
  const text::Amount safe = std::ldexp(text::Amount(1), 16353);
  const text::Amount huge = std::numeric_limits<text::Amount>::max() / 2;
  const auto balance = [](text::Amount amount) {
    auto collection = NewAccountCollection();
    BalanceAccount account;
    account.Number = 401;
    account.Amounts.fill(amount);
    collection->Append(std::move(account));
    return Stored(*collection);
  };
  std::vector<std::string> files(10, balance(safe));
  int taken = 0;
  EXPECT_EQ(ByPosition(files, 1, taken), FirmAfterFirm(files));
  EXPECT_EQ(taken, 9);
  // Three halves of the largest overflow at firm 3; a firm of them is never taken.
  files.assign(3, balance(huge));
  taken = 0;
  EXPECT_EQ(ByPosition(files, 1, taken), "overflow at firm 3");
  EXPECT_EQ(FirmAfterFirm(files), "overflow at firm 3");
  EXPECT_EQ(taken, 0);
}

TEST_F(PositionalSumTest, AnImageIsOfExactlyTheBalancesTheReaderReads) {
  const std::string whole = Stored(*RandomBalance(7, 1, false));
  // Every cut of a balance, and the balance with bytes after it.
  for (size_t size = 0; size <= whole.size(); ++size) {
    const std::string bytes = whole.substr(0, size);
    const auto read = ReadBalance(bytes);
    const auto image = BalanceImage::Of(bytes);
    ASSERT_EQ(bool(image), bool(read)) << size;
    if (image) {
      EXPECT_EQ(Stored(*image->Balance()), Stored(*read));
    }
  }
  const auto image = BalanceImage::Of(whole + "junk");
  ASSERT_TRUE(image);
  EXPECT_EQ(Stored(*image->Balance()), whole);
  // The first amount's integer bit (byte 7) and exponent (bytes 8 and 9) as no x87 makes
  // them, or as it does: a balance for neither reader, or for both.
  const size_t amount = 2 + 6 + 2 + 2 + 1 + 6 + 2 + 2;  // ids, header, number, name "Cont n" (6), side, kind
  struct Encoding {
    uint8_t integerBit;
    uint16_t exponent;
    bool finite;
  };
  const Encoding encodings[] = {{0x80, 0x7FFF, false},  // infinity or NaN
                                {0x00, 0x7FFF, false},  // pseudo-infinity or pseudo-NaN
                                {0x00, 0x4000, false},  // unnormal
                                {0x80, 0x0000, false},  // pseudo-denormal
                                {0x00, 0x0000, true},   // zero or denormal
                                {0x80, 0x7FFE, true}};  // the largest exponent
  for (const Encoding& e : encodings) {
    std::string changed = whole;
    changed[amount + 7] = char((uint8_t(changed[amount + 7]) & 0x7F) | e.integerBit);
    changed[amount + 8] = char(e.exponent & 0xFF);
    changed[amount + 9] = char((uint8_t(changed[amount + 9]) & 0x80) | (e.exponent >> 8));
    EXPECT_EQ(bool(ReadBalance(changed)), e.finite) << e.exponent;
    EXPECT_EQ(bool(BalanceImage::Of(changed)), e.finite) << e.exponent;
  }
}

// A file too large for an image (a balance, then a hole of zeros) is read piece by piece, as
// before: the balance at its start, without the whole file in memory.
TEST_F(PositionalSumTest, AFileTooLargeForAnImageIsReadPieceByPiece) {
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd(dir.path());
  const std::string balance = Stored(*RandomBalance(3, 1, false));
  testing_support::WriteFile(dir.path() / "CSimplu.dat", balance);
  ASSERT_TRUE(ReadBalanceImage("CSimplu.dat"));
  std::filesystem::resize_file(dir.path() / "CSimplu.dat", BalanceImage::kLargestFile + 1);
  EXPECT_FALSE(ReadBalanceImage("CSimplu.dat"));
  const LoadedBalance loaded = ReadBalanceFile("CSimplu.dat");
  ASSERT_EQ(loaded.load, BalanceFileLoad::kLoaded);
  EXPECT_EQ(Stored(*loaded.accounts), balance);
}

}  // namespace
