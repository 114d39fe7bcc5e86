// A firm's trial balance as the suite's accounting modules store it ("CSimplu.dat",
// "CIntrusi.dat"): an AccountCollection of synthetic accounts, each a BalanceAccount whose
// analytic accounts hang below it in a nested AccountCollection, to any depth.
//
// BalanceAccount (type 60003), own data: Number (2, unsigned), Name (length byte + CP437
// text, 0 = no name), Side (2), Kind (2), Amount[1..6] (6 x 10, 80-bit), Analytics (an
// object record: the word 0, or an AccountCollection). AccountCollection (type 60002): a
// sorted collection keyed by Number in unsigned order, Duplicates on when the module makes one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/streams/sorted_collection.h"
#include "platform/text/amount.h"

namespace brolaj {

class AccountCollection;

// The six amounts: opening debit and credit, turnover of the earlier months (debit,
// credit), turnover of the current month (debit, credit). Amounts[0] is Amount[1].
using AccountAmounts = std::array<text::Amount, 6>;

class BalanceAccount : public streams::TStreamable {
 public:
  BalanceAccount();
  ~BalanceAccount() override;

  static std::unique_ptr<BalanceAccount> Load(streams::TStream& stream);
  void Store(streams::TStream& stream) const override;

  uint16_t Number = 0;
  std::optional<std::string> Name;  // none when the stored name is empty
  uint16_t Side = 0;  // 0 debit, 1 credit, other: the side the balance falls on
  uint16_t Kind = 0;  // 1: broken down into Analytics
  AccountAmounts Amounts{};
  std::unique_ptr<AccountCollection> Analytics;

  // True when the account is broken down and has at least one analytic account.
  bool HasAnalytics() const;
};

class AccountCollection : public streams::TSortedCollection<uint16_t> {
 public:
  using TSortedCollection::TSortedCollection;

  static std::unique_ptr<AccountCollection> Load(streams::TStream& stream);
  uint16_t KeyOf(const streams::TStreamable* item) const override;

  BalanceAccount* Account(int index) const { return static_cast<BalanceAccount*>(At(index)); }
};

constexpr uint16_t kAccountCollectionId = 60002;
constexpr uint16_t kBalanceAccountId = 60003;

// An empty collection as the module makes one: Limit 1, Delta 1, Duplicates on.
std::unique_ptr<AccountCollection> NewAccountCollection();

// The longest account key used for lookups; longer keys are cut.
constexpr size_t kAccountKeyMax = 20;

// The account with the dotted key ("401", "401.12", "401.12.3") in `balance`, or none.
// An analytic account found this way takes the Side of its top-level account.
BalanceAccount* FindAccount(AccountCollection& balance, std::string_view key);

// The number of leaf accounts: an account broken down into at least one analytic counts its
// analytics' leaves, any other account counts 1. The fingerprint of a chart of accounts.
uint32_t LeafCount(const AccountCollection& balance);

// Registers 60002 AccountCollection and 60003 BalanceAccount.
void RegisterBalanceTypes(streams::TypeRegistry& registry = streams::Registry());

}  // namespace brolaj
