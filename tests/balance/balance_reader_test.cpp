// The balance reader against the object stream: the same balance from every file that the
// stream reads as a balance, and none from every file that it does not (the stream then
// names the fault). The sanitizer build checks that no read goes past the bytes.
#include "balance/balance_reader.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/stream_types.h"
#include "platform/streams/stream.h"
#include "support/balance_bytes.h"
#include "support/temp_dir.h"

namespace {

using namespace balance_bytes;
using brolaj::AccountCollection;

class BalanceReaderTest : public ::testing::Test {
 protected:
  BalanceReaderTest() { brolaj::RegisterStreamTypesInto(registry); }

  std::string Stored(const AccountCollection& balance) {
    streams::TMemoryStream out({}, registry);
    out.Put(&balance);
    EXPECT_EQ(out.Status(), streams::stOk);
    return out.bytes();
  }
  // The balance as stored again, or none.
  std::optional<std::string> ViaReader(const std::string& bytes) {
    auto balance = brolaj::ReadBalance(bytes, registry);
    if (!balance) return std::nullopt;
    return Stored(*balance);
  }
  std::optional<std::string> ViaStream(const std::string& bytes) {
    streams::TMemoryStream in(bytes, registry);
    auto root = in.Get();
    auto* balance = dynamic_cast<AccountCollection*>(root.get());
    if (in.Status() != streams::stOk || !balance) return std::nullopt;
    return Stored(*balance);
  }

  streams::TypeRegistry registry;
};

TEST_F(BalanceReaderTest, ReadsTheBalanceThatTheStreamReads) {
  // Limit below Count, a Duplicates byte of 7, the largest number, bytes after the balance.
  const std::string file =
      Collection(3, 1, 4,
                 Account(401, "Furnizori", 1, 1, Amounts(kZero, kOne), Collection(1, 1, 1, Account(12, "", 2, 0, Amounts(kOne)), 0)) +
                     Account(5121, "Banca", 0, 0, Amounts(kOne, kZero, Real80(true, 0x4002, 0xA000000000000000))) +
                     Account(65535, "Z", 0, 0, Amounts(kZero)),
                 7) +
      "junk";
  // From a temporary copy: the balance must not need the bytes it was read from.
  auto balance = brolaj::ReadBalance(std::string(file), registry);
  ASSERT_TRUE(balance);
  EXPECT_EQ(balance->Count(), 3);
  EXPECT_EQ(balance->Limit(), 3);
  EXPECT_EQ(balance->Delta(), 4);
  EXPECT_TRUE(balance->Duplicates);
  const auto* a401 = balance->Account(0);
  EXPECT_EQ(a401->Name, "Furnizori");
  EXPECT_EQ(a401->Side, 1);
  EXPECT_EQ(a401->Kind, 1);
  EXPECT_EQ(a401->Amounts[1], 1.0L);
  ASSERT_TRUE(a401->Analytics);
  EXPECT_FALSE(a401->Analytics->Duplicates);
  EXPECT_EQ(a401->Analytics->Account(0)->Number, 12);
  EXPECT_FALSE(a401->Analytics->Account(0)->Name.has_value());
  EXPECT_EQ(a401->Analytics->Account(0)->Side, 2);
  EXPECT_EQ(balance->Account(1)->Name, "Banca");
  EXPECT_EQ(balance->Account(1)->Amounts[2], -10.0L);
  EXPECT_EQ(balance->Account(1)->Analytics, nullptr);
  EXPECT_EQ(balance->Account(2)->Number, 65535);
  EXPECT_EQ(Stored(*balance), ViaStream(file));
}

TEST_F(BalanceReaderTest, GivesNoneWhereTheStreamReadsNoBalance) {
  const std::string nan = Real80(false, 0x7FFF, 0xC000000000000000);
  const std::string unnormal = Real80(false, 0x3FFF, 0x4000000000000000);
  const std::string good = Account(1, "", 0, 0, Amounts(kOne));
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const auto& [what, bytes] : std::initializer_list<Case>{
           {"nothing", ""},
           {"no object", Word(0)},
           {"unknown root", Word(0x1234) + Collection(0, 0, 0, "", 0)},
           {"an account as root", good},
           {"a plain collection of accounts", Word(40000) + Word(1) + Word(1) + Word(1) + good},
           {"an empty slot", Collection(2, 2, 1, good + Word(0), 1)},
           {"a collection as item", Collection(1, 1, 1, Collection(0, 0, 0, "", 0), 1)},
           {"analytics of another type", Collection(1, 1, 1, Account(1, "", 0, 1, Amounts(kOne), Word(40000) + Word(0) + Word(0) + Word(0)), 1)},
           {"a NaN", Collection(1, 1, 1, Account(1, "", 0, 0, Amounts(kOne, nan)), 1)},
           {"an unnormal", Collection(1, 1, 1, Account(1, "", 0, 0, Amounts(kOne, kZero, kZero, kZero, kZero, unnormal)), 1)},
           {"a negative count", Collection(0xFFFF, 1, 1, good, 1)},
           {"a count beyond the bytes", Collection(2, 2, 1, good, 1)},
           {"no Duplicates byte", Collection(1, 1, 1, good, 1).substr(0, 8 + good.size())},
           {"a name beyond the bytes", Word(60002) + Word(1) + Word(1) + Word(1) + Word(60003) + Word(7) + Bytes({200}) + std::string(100, 'x')},
       }) {
    EXPECT_FALSE(brolaj::ReadBalance(bytes, registry)) << what;
    EXPECT_FALSE(ViaStream(bytes)) << what;
  }
}

// A balance whose accounts each hold the next as their only analytic, `levels` deep; the
// last holds `last` as its analytics.
std::string Chain(int levels, const std::string& last) {
  std::string analytics = last;
  for (int level = levels; level >= 1; --level)
    analytics = Collection(1, 1, 1, Account(unsigned(level), "", 0, 1, Amounts(kOne), analytics), 1);
  return analytics;
}

TEST_F(BalanceReaderTest, NestsAsDeepAsTheStream) {
  // 16 levels of accounts are 32 levels of objects, the most the stream reads.
  EXPECT_TRUE(ViaReader(Chain(16, kNoAnalytics)));
  EXPECT_EQ(ViaReader(Chain(16, kNoAnalytics)), ViaStream(Chain(16, kNoAnalytics)));
  for (const std::string& deeper : {Chain(16, Collection(0, 0, 0, "", 1)), Chain(17, kNoAnalytics), Chain(40, kNoAnalytics)}) {
    EXPECT_FALSE(ViaReader(deeper));
    EXPECT_FALSE(ViaStream(deeper));
  }
}

TEST_F(BalanceReaderTest, EveryDamagedFileReadsAsTheStreamReadsIt) {
  const std::string good = NestedBalance();
  ASSERT_TRUE(ViaReader(good));
  for (size_t length = 0; length < good.size(); ++length)
    EXPECT_FALSE(ViaReader(good.substr(0, length))) << length;
  // Every byte set to the values that mean something somewhere in the format (the fuzz target
  // tries the others): zero, small counts and lengths, the bytes of the type ids 50, 40000,
  // 60002 and 60003, sign and exponent bits, and the byte's neighbours.
  for (size_t offset = 0; offset < good.size(); ++offset) {
    const int byte = uint8_t(good[offset]);
    for (int value : {0x00, 0x01, 0x02, 0x03, 0x32, 0x40, 0x62, 0x63, 0x7F, 0x80, 0x9C, 0xC0, 0xEA, 0xFF, byte - 1,
                      byte + 1}) {
      std::string damaged = good;
      damaged[offset] = char(value);
      ASSERT_EQ(ViaReader(damaged), ViaStream(damaged)) << "offset " << offset << " value " << value;
    }
  }
}

// A balance of a few hundred kilobytes: names of every length, so that records end at every
// place of the pieces the reader takes from a file, and analytics now and then.
std::string LargeBalance() {
  std::string items;
  const int count = 3000;
  for (int i = 0; i < count; ++i) {
    const std::string name(size_t(i % 256), char('A' + i % 26));
    const std::string amounts = Amounts(Real80(i % 2, 0x3FFF + unsigned(i % 20), 0x8000000000000000u | uint64_t(i)));
    std::string analytics = kNoAnalytics;
    if (i % 10 == 0)
      analytics = Collection(2, 2, 1, Account(1, "Alfa", 0, 0, amounts) + Account(2, name, 1, 0, amounts), 1);
    items += Account(unsigned(1000 + i), name, 0, analytics == kNoAnalytics ? 0 : 1, amounts, analytics);
  }
  return Collection(count, count, 1, items, 1);
}

TEST_F(BalanceReaderTest, ReadsAFileInPieces) {
  const std::string bytes = LargeBalance();
  ASSERT_GT(bytes.size(), 3u * 128 * 1024);
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "CSimplu.dat", bytes);
  dos::File file;
  ASSERT_EQ(file.Open((dir / "CSimplu.dat").string(), dos::OpenMode::kRead), dos::kOk);
  auto balance = brolaj::ReadBalance(file, registry);
  ASSERT_TRUE(balance);
  EXPECT_EQ(Stored(*balance), bytes);
  EXPECT_EQ(balance->Account(2999)->Name, std::string(2999 % 256, char('A' + 2999 % 26)));

  // Cut anywhere, the file is no balance; the reader starts from the file's start each time.
  for (size_t length : {bytes.size() - 1, bytes.size() / 2, size_t(128 * 1024 + 5)}) {
    testing_support::WriteFile(dir / "Cut.dat", bytes.substr(0, length));
    dos::File cut;
    ASSERT_EQ(cut.Open((dir / "Cut.dat").string(), dos::OpenMode::kRead), dos::kOk);
    EXPECT_FALSE(brolaj::ReadBalance(cut, registry)) << length;
  }
}

// What is given to the accounts of a balance read from a file after it was read (names,
// analytics, accounts inserted) goes with the balance: the sanitizer build finds any leak.
TEST_F(BalanceReaderTest, ALoadedBalanceTakesWhatItIsGiven) {
  auto balance = brolaj::ReadBalance(NestedBalance(), registry);
  ASSERT_TRUE(balance);
  auto* a5121 = balance->Account(1);
  a5121->Name = "Banca Transilvania";
  a5121->Kind = 1;
  a5121->Analytics = brolaj::NewAccountCollection();
  auto analytic = std::make_unique<brolaj::BalanceAccount>();
  analytic->Number = 4;
  analytic->Name = "Cont curent";
  a5121->Analytics->Insert(std::move(analytic));
  balance->Account(0)->Analytics = nullptr;
  auto inserted = std::make_unique<brolaj::BalanceAccount>();
  inserted->Number = 700;
  inserted->Name = "Venituri";
  EXPECT_EQ(balance->Insert(std::move(inserted)), 1);
  EXPECT_EQ(balance->Account(1)->Name, "Venituri");
  EXPECT_EQ(balance->Account(2)->Name, "Banca Transilvania");
  EXPECT_EQ(balance->Account(2)->Analytics->Account(0)->Name, "Cont curent");
  EXPECT_EQ(brolaj::LeafCount(*balance), 3u);
}

TEST(AccountName, IsAnOptionalNameOfAtMost255Bytes) {
  brolaj::AccountName none, empty(""), name("Furn");
  EXPECT_FALSE(none.has_value());
  EXPECT_FALSE(empty.has_value());
  EXPECT_FALSE(none == "");
  EXPECT_EQ(name, "Furn");
  EXPECT_EQ(none.value_or("-"), "-");
  brolaj::AccountName copy;
  {
    const std::string text = "Casa \x8Cn lei";
    brolaj::AccountName view = brolaj::AccountName::ViewOf(text.data(), uint8_t(text.size()));
    copy = view;  // a copy holds its own text
  }
  EXPECT_EQ(copy, "Casa \x8Cn lei");
  EXPECT_NO_THROW(brolaj::AccountName(std::string(255, 'x')));
  EXPECT_THROW(brolaj::AccountName(std::string(256, 'x')), std::length_error);
}

}  // namespace
