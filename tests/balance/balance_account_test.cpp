/*
 * Checks the balance's object model on its own: byte strings built by hand go through a memory
 * stream into an AccountCollection and back, and trees built in code are searched and counted. The
 * stream tests share a fixture whose registry must know the balance types before an object is read
 * or stored. Comparing the stored bytes with the input also covers fields that no assertion names.
 * The lookup and leaf tests need no stream and work on one small nested sample.
 */
#include "balance/balance_account.h"

#include <gtest/gtest.h>

#include "platform/streams/collection.h"
#include "platform/streams/stream.h"
#include "support/balance_bytes.h"

namespace {

using brolaj::AccountCollection;
using brolaj::BalanceAccount;

using balance_bytes::Bytes;
using balance_bytes::kOne;
using balance_bytes::kZero;
// Account() below builds objects, so the helper that builds an account's bytes goes by another
// name here.
const auto AccountBytes = balance_bytes::Account;
const auto CollectionBytes = balance_bytes::Collection;

class BalanceAccountTest : public ::testing::Test {
 protected:
  BalanceAccountTest() { brolaj::RegisterBalanceTypes(registry); }

  // Gives null when the object read is of another class, so callers assert the result before using
  // it.
  std::unique_ptr<AccountCollection> LoadBytes(const std::string& bytes) {
    streams::TMemoryStream s(bytes, registry);
    auto object = s.Get();
    EXPECT_EQ(s.Status(), streams::stOk);
    return std::unique_ptr<AccountCollection>(dynamic_cast<AccountCollection*>(object.release()));
  }
  std::string StoreBytes(const AccountCollection& collection) {
    streams::TMemoryStream s({}, registry);
    s.Put(&collection);
    EXPECT_EQ(s.Status(), streams::stOk);
    return s.bytes();
  }

  streams::TypeRegistry registry;
};

TEST_F(BalanceAccountTest, EmptyCollectionIsNineBytes) {
  // Type, Count, Limit and Delta take two bytes each and Duplicates one: 4 * 2 + 1 = 9.
  EXPECT_EQ(StoreBytes(*brolaj::NewAccountCollection()), CollectionBytes(0, 1, 1, "", 1));
  EXPECT_EQ(StoreBytes(*brolaj::NewAccountCollection()).size(), 9u);
}

TEST_F(BalanceAccountTest, AccountWithAFourLetterNameIsSeventyFiveBytes) {
  // Type 2, number 2, name 1 + 4, side 2, kind 2, six amounts of 10 and an empty analytics slot of
  // 2 make 75.
  const std::string account = AccountBytes(401, "Furn", 1, 0, kOne + kZero + kZero + kZero + kZero + kZero, Bytes({0, 0}));
  EXPECT_EQ(account.size(), 75u);
  const std::string file = CollectionBytes(1, 1, 1, account, 1);
  auto balance = LoadBytes(file);
  ASSERT_TRUE(balance);
  ASSERT_EQ(balance->Count(), 1);
  const BalanceAccount* a = balance->Account(0);
  EXPECT_EQ(a->Number, 401);
  EXPECT_EQ(a->Name, "Furn");
  EXPECT_EQ(a->Side, 1);
  EXPECT_EQ(a->Amounts[0], 1.0L);
  EXPECT_EQ(a->Analytics, nullptr);
  EXPECT_EQ(StoreBytes(*balance), file);
}

TEST_F(BalanceAccountTest, NestedAnalyticsAndAnEmptyNameRoundTrip) {
  const std::string amounts = kZero + kOne + kZero + kZero + kOne + kZero;
  const std::string analytic = AccountBytes(12, "", 0, 0, amounts, Bytes({0, 0}));
  // The outer Limit 3 and Delta 2 and the inner Duplicates 0 differ from a new collection's 1, 1
  // and 1, so storing defaults would fail the comparison.
  const std::string file =
      CollectionBytes(1, 3, 2, AccountBytes(401, "X", 1, 1, amounts, CollectionBytes(1, 1, 1, analytic, 0)), 1);
  auto balance = LoadBytes(file);
  ASSERT_TRUE(balance);
  const BalanceAccount* a = balance->Account(0);
  ASSERT_TRUE(a->Analytics);
  EXPECT_FALSE(a->Analytics->Duplicates);
  // A stored length of zero reads as no name, and is written back as the same zero byte.
  EXPECT_FALSE(a->Analytics->Account(0)->Name.has_value());
  EXPECT_EQ(balance->Limit(), 3);
  EXPECT_EQ(balance->Delta(), 2);
  EXPECT_EQ(StoreBytes(*balance), file);  // other programs' Limit, Delta and Duplicates kept
}

TEST_F(BalanceAccountTest, WrongObjectsInsideABalanceAreReadErrors) {
  // Type 50 (0x32) must be known here: the third case then fails because its analytics are of the
  // wrong class, not because the type is unknown.
  streams::RegisterType<streams::TCollection>(50, registry);
  const std::string amounts = kZero + kZero + kZero + kZero + kZero + kZero;
  for (const std::string& bytes : {
           CollectionBytes(1, 1, 1, Bytes({0, 0}), 1),                                        // empty slot
           CollectionBytes(1, 1, 1, CollectionBytes(0, 1, 1, "", 1), 1),                       // collection as item
           CollectionBytes(1, 1, 1, AccountBytes(1, "", 0, 1, amounts, Bytes({0x32, 0, 0, 0, 0, 0, 0, 0})), 1),
       }) {
    streams::TMemoryStream s(bytes, registry);
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status(), streams::stReadError);
  }
}

std::unique_ptr<BalanceAccount> Account(uint16_t number, uint16_t side, uint16_t kind = 0) {
  auto a = std::make_unique<BalanceAccount>();
  a->Number = number;
  a->Side = side;
  a->Kind = kind;
  return a;
}

// 401 (side 1) with analytics 12 (side 0, itself with analytic 3) and 7; 5121; 40000.
std::unique_ptr<AccountCollection> SampleBalance() {
  auto balance = brolaj::NewAccountCollection();
  auto a401 = Account(401, 1, 1);
  a401->Analytics = brolaj::NewAccountCollection();
  auto a12 = Account(12, 0, 1);
  a12->Analytics = brolaj::NewAccountCollection();
  // Filled before the move below, which leaves a12 empty.
  a12->Analytics->Insert(Account(3, 0));
  a401->Analytics->Insert(std::move(a12));
  a401->Analytics->Insert(Account(7, 0));
  // Inserted from the largest number down, so the order comes from the collection. As a signed
  // 16-bit number 40000 would be -25536 and sort first.
  balance->Insert(Account(40000, 0));
  balance->Insert(Account(5121, 0));
  balance->Insert(std::move(a401));
  return balance;
}

TEST(FindAccount, WalksTheDottedKey) {
  auto balance = SampleBalance();
  ASSERT_EQ(balance->Account(2)->Number, 40000);  // inserted in unsigned order
  EXPECT_EQ(brolaj::FindAccount(*balance, "401"), balance->Account(0));
  // The sample gives account 12 side 0, so the side 1 found below comes from the lookup.
  BalanceAccount* analytic = brolaj::FindAccount(*balance, "401.12");
  ASSERT_TRUE(analytic);
  EXPECT_EQ(analytic->Number, 12);
  EXPECT_EQ(analytic->Side, 1);  // takes the side of account 401
  ASSERT_TRUE(brolaj::FindAccount(*balance, "401.12.3"));
  EXPECT_EQ(brolaj::FindAccount(*balance, "401."), balance->Account(0));
  EXPECT_EQ(brolaj::FindAccount(*balance, "40000"), balance->Account(2));
  // The misses include a number above 65535, empty parts, a sign, a leading blank, and steps below
  // 7 and 3, which have no analytics.
  for (const char* missing : {"401.x", "70000", "", "402", "401.7.1", ".401", "-1", "401.12.3.4", " 401"})
    EXPECT_EQ(brolaj::FindAccount(*balance, missing), nullptr) << missing;
}

TEST(FindAccount, LooksUpTheFirstTwentyCharacters) {
  auto balance = SampleBalance();
  // 25 characters; the first 20 are 17 zeros and 401, the rest would make 40112345.
  EXPECT_EQ(brolaj::FindAccount(*balance, "00000000000000000401" "12345"), balance->Account(0));
}

TEST(LeafCount, CountsLeavesOfBrokenDownAccounts) {
  auto balance = SampleBalance();
  EXPECT_EQ(brolaj::LeafCount(*balance), 4u);  // 401.12.3, 401.7, 5121, 40000
  // Drops 12, 3 and 7 and leaves an empty collection, so 401 itself counts beside 5121 and 40000.
  balance->Account(0)->Analytics = brolaj::NewAccountCollection();
  EXPECT_EQ(brolaj::LeafCount(*balance), 3u);  // kind 1 with no analytics counts as one leaf
  EXPECT_EQ(brolaj::LeafCount(*brolaj::NewAccountCollection()), 0u);
}

}  // namespace
