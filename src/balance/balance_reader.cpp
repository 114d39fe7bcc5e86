#include "balance/balance_reader.h"

#include <algorithm>
#include <cstring>
#include <memory_resource>
#include <typeindex>

#include "platform/streams/stream.h"
#include "platform/text/coding.h"

namespace brolaj {

// What a balance read from a file keeps: the file's bytes, which the names view, and the
// arena of its accounts, one block sized for the most accounts that the bytes can hold.
struct ReadBalanceStorage {
  ReadBalanceStorage(std::shared_ptr<const void> bytes, size_t size)
      : bytes(std::move(bytes)), arena((size / kSmallestAccountRecord + 1) * sizeof(BalanceAccount) + 4096) {}

  std::shared_ptr<const void> bytes;
  std::pmr::monotonic_buffer_resource arena;
};

// Reads with a cursor over the bytes; every read checks what is left first. Object levels are
// counted as the object stream counts them (the root collection is level 1, its accounts 2,
// their analytics 3, ...), so both refuse the same depth.
class BalanceReader {
 public:
  BalanceReader(std::shared_ptr<const void> owner, std::string_view bytes)
      : storage_(std::make_shared<ReadBalanceStorage>(std::move(owner), bytes.size())),
        next_(reinterpret_cast<const uint8_t*>(bytes.data())),
        end_(next_ + bytes.size()) {}

  std::unique_ptr<AccountCollection> Read() {
    if (!Has(2) || Word() != kAccountCollectionId) return nullptr;
    return ReadCollection(1);
  }

 private:
  bool Has(size_t count) const { return size_t(end_ - next_) >= count; }
  uint16_t Word() {
    const uint16_t v = text::DecodeU16(next_);
    next_ += 2;
    return v;
  }

  std::unique_ptr<AccountCollection> ReadCollection(int level);
  bool ReadAccount(std::pmr::vector<BalanceAccount>& accounts, int level);

  std::shared_ptr<ReadBalanceStorage> storage_;
  const uint8_t* next_;
  const uint8_t* end_;
};

std::unique_ptr<AccountCollection> BalanceReader::ReadCollection(int level) {
  if (level > streams::kMaxObjectNesting || !Has(6)) return nullptr;
  const int16_t count = int16_t(Word());
  const int16_t limit = int16_t(Word());
  const int16_t delta = int16_t(Word());
  // The items must be accounts, each of at least the smallest record, and Duplicates follows.
  if (count < 0 || uint64_t(count) * kSmallestAccountRecord + 1 > uint64_t(end_ - next_)) return nullptr;
  std::unique_ptr<AccountCollection> collection(
      new AccountCollection(std::max(limit, count), delta, storage_, &storage_->arena));
  collection->accounts_.reserve(size_t(count));
  for (int i = 0; i < count; ++i)
    if (!Has(2) || Word() != kBalanceAccountId || !ReadAccount(collection->accounts_, level + 1)) return nullptr;
  if (!Has(1)) return nullptr;
  collection->Duplicates = *next_++ != 0;
  return collection;
}

bool BalanceReader::ReadAccount(std::pmr::vector<BalanceAccount>& accounts, int level) {
  if (level > streams::kMaxObjectNesting || !Has(3)) return false;
  const uint16_t number = Word();
  const uint8_t nameSize = *next_++;
  constexpr size_t kAfterName = 2 + 2 + 6 * text::kAmountSize + 2;  // Side, Kind, amounts, analytics id
  if (!Has(nameSize + kAfterName)) return false;
  const char* name = reinterpret_cast<const char*>(next_);
  next_ += nameSize;
  const uint16_t side = Word();
  const uint16_t kind = Word();
  const uint8_t* amounts = next_;
  for (int i = 0; i < 6; ++i, next_ += text::kAmountSize)
    if (!text::IsCanonicalAmount(next_)) return false;
  BalanceAccount& account = accounts.emplace_back(BalanceAccount::FromFile(), number,
                                                  AccountName::ViewOf(name, nameSize), side, kind, amounts);
  const uint16_t analytics = Word();
  if (analytics == 0) return true;
  if (analytics != kAccountCollectionId) return false;
  account.Analytics = ReadCollection(level + 1);
  return account.Analytics != nullptr;
}

namespace {

bool RegisteredAs(const streams::TypeRegistry& registry, uint16_t id, std::type_index type) {
  const streams::StreamRegistration* entry = registry.FindById(id);
  return entry && entry->type == type;
}

}  // namespace

std::unique_ptr<AccountCollection> ReadBalance(std::shared_ptr<const void> owner, std::string_view bytes,
                                               const streams::TypeRegistry& registry) {
  if (!RegisteredAs(registry, kAccountCollectionId, typeid(AccountCollection)) ||
      !RegisteredAs(registry, kBalanceAccountId, typeid(BalanceAccount)))
    return nullptr;
  return BalanceReader(std::move(owner), bytes).Read();
}

}  // namespace brolaj
