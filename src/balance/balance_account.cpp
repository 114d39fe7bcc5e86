#include "balance/balance_account.h"

#include <algorithm>
#include <charconv>

#include "platform/streams/stream.h"

namespace brolaj {

BalanceAccount::BalanceAccount() = default;
BalanceAccount::~BalanceAccount() = default;

std::unique_ptr<BalanceAccount> BalanceAccount::Load(streams::TStream& stream) {
  auto account = std::make_unique<BalanceAccount>();
  account->Number = stream.ReadU16();
  account->Name = stream.ReadStr();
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
    analytics.release();
    account->Analytics.reset(collection);
  }
  return account;
}

void BalanceAccount::Store(streams::TStream& stream) const {
  stream.WriteU16(Number);
  stream.WriteStr(Name);
  stream.WriteU16(Side);
  stream.WriteU16(Kind);
  for (auto amount : Amounts) stream.WriteAmount(amount);
  stream.Put(Analytics.get());
}

bool BalanceAccount::HasAnalytics() const { return Kind == 1 && Analytics && Analytics->Count() > 0; }

std::unique_ptr<AccountCollection> AccountCollection::Load(streams::TStream& stream) {
  auto collection = std::make_unique<AccountCollection>(0, 0);
  collection->LoadItems(stream);
  // Lookups and sums dereference every item: an empty slot or another type is damage.
  for (int i = 0; i < collection->Count() && stream.Status() == streams::stOk; ++i)
    if (!dynamic_cast<BalanceAccount*>(collection->At(i))) stream.Error(streams::stReadError);
  return collection;
}

uint16_t AccountCollection::KeyOf(const streams::TStreamable* item) const {
  return static_cast<const BalanceAccount*>(item)->Number;
}

std::unique_ptr<AccountCollection> NewAccountCollection() {
  auto collection = std::make_unique<AccountCollection>(1, 1);
  collection->Duplicates = true;
  return collection;
}

namespace {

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
    pos = stop + 1;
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
  if (found) found->Side = topSide;
  return found;
}

uint32_t LeafCount(const AccountCollection& balance) {
  uint32_t count = 0;
  for (int i = 0; i < balance.Count(); ++i) {
    const BalanceAccount* account = balance.Account(i);
    count += account->HasAnalytics() ? LeafCount(*account->Analytics) : 1;
  }
  return count;
}

void RegisterBalanceTypes(streams::TypeRegistry& registry) {
  streams::RegisterType<AccountCollection>(kAccountCollectionId, registry);
  streams::RegisterType<BalanceAccount>(kBalanceAccountId, registry);
}

}  // namespace brolaj
