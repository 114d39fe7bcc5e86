// A firm's trial balance as the suite's accounting modules store it ("CSimplu.dat",
// "CIntrusi.dat"): an AccountCollection of synthetic accounts, each a BalanceAccount whose
// analytic accounts hang below it in a nested AccountCollection, to any depth.
//
// BalanceAccount (type 60003), own data: Number (2, unsigned), Name (length byte + CP437
// text, 0 = no name), Side (2), Kind (2), Amount[1..6] (6 x 10, 80-bit), Analytics (an
// object record: the word 0, or an AccountCollection). AccountCollection (type 60002): a
// sorted collection keyed by Number in unsigned order, Duplicates on when the module makes one.
// Own data: Count (2), Limit (2), Delta (2), Count account records, Duplicates (1).
//
// In memory a collection holds its accounts in one array, in the order of the file. A balance
// read from a file (balance_reader.h) draws those arrays and its names from one arena that
// all its collections share: a firm's balance is one allocation per collection, not several
// per account, and it goes as a whole.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/streams/streamable.h"
#include "platform/text/amount.h"

namespace brolaj {

class AccountCollection;

// The six amounts: opening debit and credit, turnover of the earlier months (debit,
// credit), turnover of the current month (debit, credit). Amounts[0] is Amount[1].
using AccountAmounts = std::array<text::Amount, 6>;

// An account's name: none, or 1 to 255 bytes of code page 437 text. Used like an optional
// string. A name given as text holds its own copy; a name read from a balance file views the
// balance's arena, and lives as long as the balance.
class AccountName {
 public:
  AccountName() = default;
  // A copy of `text`; empty text is no name. More than 255 bytes is a programming error.
  AccountName(std::string_view text);
  AccountName(const std::string& text) : AccountName(std::string_view(text)) {}
  AccountName(const char* text) : AccountName(std::string_view(text)) {}
  // No copy: the `size` bytes at `data` must outlive the name.
  static AccountName ViewOf(const char* data, uint8_t size) {
    AccountName name;
    name.data_ = size ? data : nullptr;
    name.size_ = size;
    return name;
  }

  AccountName(const AccountName& other);  // always an own copy
  AccountName(AccountName&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        owned_(std::exchange(other.owned_, false)) {}
  AccountName& operator=(const AccountName& other);
  AccountName& operator=(AccountName&& other) noexcept {
    if (this == &other) return *this;
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    owned_ = std::exchange(other.owned_, false);
    return *this;
  }
  ~AccountName() { Release(); }

  bool has_value() const { return size_ != 0; }
  explicit operator bool() const { return has_value(); }
  std::string_view operator*() const { return {data_, size_}; }
  std::string_view value_or(std::string_view none) const { return has_value() ? **this : none; }

  friend bool operator==(const AccountName& name, std::string_view text) {
    return name.has_value() && *name == text;
  }
  friend std::ostream& operator<<(std::ostream& out, const AccountName& name);

 private:
  void Release() {
    if (owned_) delete[] data_;
  }

  const char* data_ = nullptr;
  uint8_t size_ = 0;
  bool owned_ = false;
};

class BalanceAccount final : public streams::TStreamable {
 public:
  BalanceAccount() : Amounts{} {}
  BalanceAccount(BalanceAccount&&) noexcept = default;
  BalanceAccount& operator=(BalanceAccount&&) noexcept;
  ~BalanceAccount() override;

  // An account as the balance reader finds it in a file: the six amounts are copied from
  // their 10-byte form, which the reader has checked. Only the reader makes the key.
  class FromFile {
    friend class BalanceReader;
    FromFile() = default;
  };
  BalanceAccount(FromFile, uint16_t number, AccountName name, uint16_t side, uint16_t kind,
                 const uint8_t* amountBytes)
      : Name(std::move(name)), Number(number), Side(side), Kind(kind) {
    for (text::Amount& amount : Amounts) {
      std::memcpy(&amount, amountBytes, text::kAmountSize);  // the very format of Amount
      amountBytes += text::kAmountSize;
    }
  }

  static std::unique_ptr<BalanceAccount> Load(streams::TStream& stream);
  void Store(streams::TStream& stream) const override;

  // In this order the numbers fit in the padding after the name: an account takes 128 bytes.
  [[no_unique_address]] AccountName Name;  // none when the stored name is empty
  uint16_t Number = 0;
  uint16_t Side = 0;  // 0 debit, 1 credit, other: the side the balance falls on
  uint16_t Kind = 0;  // 1: broken down into Analytics
  std::unique_ptr<AccountCollection> Analytics;
  AccountAmounts Amounts;

  // True when the account is broken down and has at least one analytic account.
  bool HasAnalytics() const;
};

class AccountCollection final : public streams::TStreamable {
 public:
  AccountCollection(int16_t limit, int16_t delta) : limit_(limit), delta_(delta) {}

  static std::unique_ptr<AccountCollection> Load(streams::TStream& stream);
  void Store(streams::TStream& stream) const override;

  int Count() const { return int(accounts_.size()); }
  int16_t Limit() const { return limit_; }
  int16_t Delta() const { return delta_; }
  bool Duplicates = false;

  BalanceAccount* Account(int index) { return &accounts_.at(size_t(index)); }
  const BalanceAccount* Account(int index) const { return &accounts_.at(size_t(index)); }
  std::span<BalanceAccount> Accounts() { return accounts_; }
  std::span<const BalanceAccount> Accounts() const { return accounts_; }

  // Binary search by Number, unsigned order: true when an account with `number` exists.
  // `index` is then the first such account when Duplicates is on (any equal one otherwise),
  // or else where the number would go.
  bool Search(uint16_t number, int& index) const;
  // Inserts in number order, before the equal numbers, growing Limit by Delta when full; the
  // account's index. Without Duplicates an equal number is refused (-1). Inserting moves the
  // accounts after it: pointers to them do not stay valid.
  int Insert(std::unique_ptr<BalanceAccount> account);
  // Adds at the end, whatever the number: for taking over accounts in an order kept elsewhere.
  void Append(BalanceAccount account);

 private:
  friend class BalanceReader;

  // A collection read from a file: its accounts are stored in `arena`, which `storage` keeps
  // alive.
  AccountCollection(int16_t limit, int16_t delta, std::shared_ptr<const void> storage,
                    std::pmr::memory_resource* arena)
      : storage_(std::move(storage)), accounts_(arena), limit_(limit), delta_(delta) {}

  void GrowWhenFull();

  std::shared_ptr<const void> storage_;  // the arena; declared first, to outlive the accounts
  std::pmr::vector<BalanceAccount> accounts_;
  int16_t limit_;
  int16_t delta_;
};

inline BalanceAccount::~BalanceAccount() = default;
inline BalanceAccount& BalanceAccount::operator=(BalanceAccount&&) noexcept = default;

constexpr uint16_t kAccountCollectionId = 60002;
constexpr uint16_t kBalanceAccountId = 60003;

// The fewest bytes an account record takes: type id, Number, an empty name, Side, Kind, the
// amounts and the word 0 of no analytics.
constexpr size_t kSmallestAccountRecord = 2 + 2 + 1 + 2 + 2 + 6 * text::kAmountSize + 2;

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
