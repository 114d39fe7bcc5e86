/*
 * Holds a trial balance as a tree, in which a collection owns its accounts by value and an account
 * owns the collection of its analytics. Load and Store recurse through the object stream from
 * collection to account and back, and report damage through the stream's status, not by a null
 * result. Lookups rest on one rule: within a collection the numbers ascend, which Insert keeps by
 * asking Search for the place, while Append and Load take the order they are given.
 */
#include "balance/balance_account.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "platform/streams/stream.h"
#include "platform/text/short_str.h"

namespace brolaj {

AccountName::AccountName(std::string_view text) {
  if (text.size() > text::kShortStrMax) throw std::length_error("an account name holds at most 255 bytes");
  if (text.empty()) return;
  char* copy = new char[text.size()];
  std::memcpy(copy, text.data(), text.size());
  data_ = copy;
  size_ = uint8_t(text.size());
  owned_ = true;
}

AccountName::AccountName(const AccountName& other) : AccountName(*other) {}

AccountName& AccountName::operator=(const AccountName& other) {
  // The copy is complete before the old bytes are released, so a failed allocation leaves this
  // name unchanged.
  if (this != &other) *this = AccountName(other);
  return *this;
}


std::ostream& operator<<(std::ostream& out, const AccountName& name) {
  if (!name) return out << "(no name)";
  return out << '"' << *name << '"';
}

// The account comes back non-null even after a read error, so a caller must check the stream's
// status before using it.
std::unique_ptr<BalanceAccount> BalanceAccount::Load(streams::TStream& stream) {
  auto account = std::make_unique<BalanceAccount>();
  account->Number = stream.ReadU16();
  if (auto name = stream.ReadStr()) account->Name = *name;
  account->Side = stream.ReadU16();
  account->Kind = stream.ReadU16();
  for (auto& amount : account->Amounts) amount = stream.ReadAmount();
  auto analytics = stream.Get();
  if (analytics) {
    auto* collection = dynamic_cast<AccountCollection*>(analytics.get());
    if (!collection) {
      stream.Error(streams::stReadError);
      return account;
    }
    // Ownership passes to the typed pointer only once the cast has succeeded; an object of another
    // type is still held by `analytics` and is destroyed on return.
    analytics.release();
    account->Analytics.reset(collection);
  }
  return account;
}

void BalanceAccount::Store(streams::TStream& stream) const {
  stream.WriteU16(Number);
  // No name gives an empty view here, so it is written as the length byte 0 alone.
  const std::string_view name = *Name;
  stream.WriteU8(uint8_t(name.size()));
  stream.Write(name.data(), name.size());
  stream.WriteU16(Side);
  stream.WriteU16(Kind);
  for (auto amount : Amounts) stream.WriteAmount(amount);
  stream.Put(Analytics.get());
}

// FindAccount does not ask this: it goes down into Analytics whatever Kind says.
bool BalanceAccount::HasAnalytics() const { return Kind == 1 && Analytics && Analytics->Count() > 0; }

std::unique_ptr<AccountCollection> AccountCollection::Load(streams::TStream& stream) {
  auto collection = std::make_unique<AccountCollection>(0, 0);
  const int16_t count = stream.ReadI16();
  const int16_t limit = stream.ReadI16();
  const int16_t delta = stream.ReadI16();
  // Every item record takes at least its two-byte type id.
  if (stream.Status() != streams::stOk || count < 0 || uint64_t(count) * 2 > stream.Remaining()) {
    stream.Error(streams::stReadError);
    return collection;
  }
  // Limit is raised to at least Count: a stored 5 with 8 accounts becomes 8.
  collection->limit_ = std::max(limit, count);
  collection->delta_ = delta;
  // A damaged Count can't claim much memory: with 710 bytes left and 71 for the smallest record, a
  // Count of 300 passes the check above but reserves 10 places.
  collection->accounts_.reserve(std::min<uint64_t>(uint64_t(count), stream.Remaining() / kSmallestAccountRecord));
  // Lookups and sums need every item to be an account: an empty slot or another type is
  // damage, reported once the collection has been read.
  bool foreign = false;
  // A foreign item does not end the loop, so the stream stays in step and Duplicates is read from
  // its own byte.
  for (int i = 0; i < count && stream.Status() == streams::stOk; ++i) {
    auto item = stream.Get();
    if (auto* account = dynamic_cast<BalanceAccount*>(item.get()))
      collection->accounts_.push_back(std::move(*account));
    else
      foreign = true;
  }
  collection->Duplicates = stream.ReadU8() != 0;
  if (foreign) stream.Error(streams::stReadError);
  return collection;
}

void AccountCollection::Store(streams::TStream& stream) const {
  // Count is stored in 16 signed bits, so more than 32767 accounts are refused before anything is
  // written.
  if (accounts_.size() > size_t(std::numeric_limits<int16_t>::max())) return stream.Error(streams::stWriteError);
  stream.WriteI16(int16_t(accounts_.size()));
  stream.WriteI16(limit_);
  stream.WriteI16(delta_);
  for (const BalanceAccount& account : accounts_) stream.Put(&account);
  stream.WriteU8(Duplicates ? 1 : 0);
}

bool AccountCollection::Search(uint16_t number, int& index) const {
  int low = 0, high = Count() - 1;
  bool found = false;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const uint16_t at = accounts_[size_t(middle)].Number;
    if (at < number) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (at == number) {
        found = true;
        // Without Duplicates, low now exceeds high and the loop ends on the match. With them the
        // search goes on to the left: in 401, 401, 404 the match at 1 sets high to 0, the match at
        // 0 sets it to -1, and low stays 0.
        if (!Duplicates) low = middle;
      }
    }
  }
  index = low;
  return found;
}

int AccountCollection::Insert(std::unique_ptr<BalanceAccount> account) {
  int index = 0;
  // Search runs first in either case, as it also sets the place to insert at. A refused account is
  // destroyed with the parameter.
  if (Search(account->Number, index) && !Duplicates) return -1;
  GrowWhenFull();
  accounts_.insert(accounts_.begin() + index, std::move(*account));
  return index;
}

// Numbers must arrive in ascending order if the collection is to be searched, as nothing sorts
// them later.
void AccountCollection::Append(BalanceAccount account) {
  GrowWhenFull();
  accounts_.push_back(std::move(account));
}

void AccountCollection::GrowWhenFull() {
  if (Count() < limit_) return;
  // Grows by at least 1 even when Delta is 0 or negative, and is worked out in int so that it
  // can't overflow before the cut to 32767.
  const int grown = limit_ + std::max<int>(delta_, 1);
  limit_ = int16_t(std::min<int>(grown, std::numeric_limits<int16_t>::max()));
}

std::unique_ptr<AccountCollection> NewAccountCollection() {
  auto collection = std::make_unique<AccountCollection>(1, 1);
  collection->Duplicates = true;
  return collection;
}

namespace {

// The whole piece must be digits: "12a", "-5" and "70000" give nothing, "007" gives 7.
std::optional<uint16_t> ParseAccountNumber(std::string_view piece) {
  unsigned value = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (ec != std::errc() || end != piece.data() + piece.size() || value > 65535) return std::nullopt;
  return uint16_t(value);
}

}  // namespace

BalanceAccount* FindAccount(AccountCollection& balance, std::string_view key) {
  key = key.substr(0, kAccountKeyMax);
  AccountCollection* collection = &balance;
  BalanceAccount* found = nullptr;
  uint16_t topSide = 0;
  size_t pos = 0;
  while (pos < key.size()) {
    const size_t stop = std::min(key.find('.', pos), key.size());
    const std::string_view piece = key.substr(pos, stop - pos);
    // Steps over the dot: "401.12" gives the pieces at 0 and 4, then pos is 7 and the loop ends.
    pos = stop + 1;
    // An empty piece ends the key: "401." finds 401, while ".12" finds nothing.
    if (piece.empty()) break;
    if (!collection) return nullptr;  // another piece, but no analytics to look in
    const auto number = ParseAccountNumber(piece);
    if (!number) return nullptr;
    int index = 0;
    if (!collection->Search(*number, index)) return nullptr;
    const bool first = found == nullptr;
    found = collection->Account(index);
    if (first) topSide = found->Side;
    collection = found->Analytics.get();
  }
  // This changes the balance itself: if 401 has Side 1 and 401.12 has 0, looking up "401.12"
  // leaves it with 1.
  if (found) found->Side = topSide;
  return found;
}

// An account 401 with three leaves beside a plain 512 gives 4; an empty balance gives 0.
uint32_t LeafCount(const AccountCollection& balance) {
  uint32_t count = 0;
  for (const BalanceAccount& account : balance.Accounts())
    count += account.HasAnalytics() ? LeafCount(*account.Analytics) : 1;
  return count;
}

// Must run before a balance is read: ReadBalance returns null unless the registry maps both ids to
// these types.
void RegisterBalanceTypes(streams::TypeRegistry& registry) {
  streams::RegisterType<AccountCollection>(kAccountCollectionId, registry);
  streams::RegisterType<BalanceAccount>(kBalanceAccountId, registry);
}

}  // namespace brolaj
