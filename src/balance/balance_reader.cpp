#include "balance/balance_reader.h"

#include <algorithm>
#include <cstring>
#include <memory_resource>
#include <typeindex>
#include <utility>

#include "balance/balance_blocks.h"
#include "platform/streams/stream.h"
#include "platform/text/coding.h"

namespace brolaj {
namespace {

// The most bytes a reader holds of a file at once: small enough to stay in the cache while
// it is read, far more than one account record (at most 2 + 2 + 256 + 66 bytes).
constexpr size_t kPieceSize = 128 * 1024;

// What the collections of a balance read from a file share: the arena of their accounts and
// names. Its first block holds a balance of twice the file's size, more than any balance takes
// (an account of 71 + n bytes in the file takes 128 bytes and n rounded up to 16); a file
// larger than any chart of accounts grows the arena block by block as its accounts are read.
struct ReadBalanceStorage {
  explicit ReadBalanceStorage(uint64_t fileSize)
      : block(size_t(std::min<uint64_t>(fileSize, 32u << 20)) * 2 + 4096), arena(block.Data(), block.Size()) {}

  BalanceBlock block;  // first: it outlives the arena
  std::pmr::monotonic_buffer_resource arena;
};

}  // namespace

bool ReadsBalances(const streams::TypeRegistry& registry) {
  const auto registered = [&](uint16_t id, std::type_index type) {
    const streams::StreamRegistration* entry = registry.FindById(id);
    return entry && entry->type == type;
  };
  return registered(kAccountCollectionId, typeid(AccountCollection)) &&
         registered(kBalanceAccountId, typeid(BalanceAccount));
}

// Reads with a cursor over the bytes at hand; every read makes sure of what it needs first,
// taking the next piece of the file when there is one. Object levels are counted as the
// object stream counts them (the root collection is level 1, its accounts 2, their
// analytics 3, ...), so both refuse the same depth.
class BalanceReader {
 public:
  explicit BalanceReader(std::string_view bytes)
      : storage_(std::make_shared<ReadBalanceStorage>(bytes.size())),
        next_(reinterpret_cast<const uint8_t*>(bytes.data())),
        end_(next_ + bytes.size()) {}

  BalanceReader(dos::File& file, uint64_t size)
      : storage_(std::make_shared<ReadBalanceStorage>(size)),
        file_(&file),
        piece_(new uint8_t[kPieceSize]),
        next_(piece_.get()),
        end_(next_),
        unread_(size) {}

  std::unique_ptr<AccountCollection> Read() {
    if (!Has(2) || Word() != kAccountCollectionId) return nullptr;
    return ReadCollection(1);
  }

 private:
  bool Has(size_t count) { return size_t(end_ - next_) >= count || TakePiece(count); }
  uint64_t Left() const { return uint64_t(end_ - next_) + unread_; }
  uint16_t Word() {
    const uint16_t v = text::DecodeU16(next_);
    next_ += 2;
    return v;
  }

  // Keeps the bytes not read yet and appends the file's next ones; true when `count` are
  // then at hand.
  bool TakePiece(size_t count);
  std::unique_ptr<AccountCollection> ReadCollection(int level);
  bool ReadAccount(std::pmr::vector<BalanceAccount>& accounts, int level);

  std::shared_ptr<ReadBalanceStorage> storage_;
  dos::File* file_ = nullptr;  // none when all the bytes are in memory
  std::unique_ptr<uint8_t[]> piece_;
  const uint8_t* next_;
  const uint8_t* end_;
  uint64_t unread_ = 0;  // bytes of the file after end_
};

bool BalanceReader::TakePiece(size_t count) {
  if (!file_ || unread_ == 0) return false;
  const size_t kept = size_t(end_ - next_);
  std::memmove(piece_.get(), next_, kept);
  size_t got = 0;
  const size_t wanted = size_t(std::min<uint64_t>(kPieceSize - kept, unread_));
  if (file_->Read(piece_.get() + kept, wanted, got) != dos::kOk || got < wanted) {
    unread_ = 0;  // a read error, or the file shrank: the object stream will tell
    return false;
  }
  unread_ -= got;
  next_ = piece_.get();
  end_ = next_ + kept + got;
  return kept + got >= count;
}

std::unique_ptr<AccountCollection> BalanceReader::ReadCollection(int level) {
  if (level > streams::kMaxObjectNesting || !Has(6)) return nullptr;
  const int16_t count = int16_t(Word());
  const int16_t limit = int16_t(Word());
  const int16_t delta = int16_t(Word());
  // The items must be accounts, each of at least the smallest record, and Duplicates follows.
  if (count < 0 || uint64_t(count) * kSmallestAccountRecord + 1 > Left()) return nullptr;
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
  char* name = nullptr;
  if (nameSize) {
    // In whole pieces of 16 bytes, quicker than a copy of any length: the piece read past the
    // name stays within the record, and the arena gives the name room for the piece written.
    constexpr size_t kStep = 16;
    static_assert(kAfterName >= kStep);
    name = static_cast<char*>(storage_->arena.allocate((nameSize + kStep - 1) / kStep * kStep, 1));
    for (size_t at = 0; at < nameSize; at += kStep) std::memcpy(name + at, next_ + at, kStep);
    next_ += nameSize;
  }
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

std::unique_ptr<AccountCollection> ReadBalance(std::string_view bytes, const streams::TypeRegistry& registry) {
  if (!ReadsBalances(registry)) return nullptr;
  return BalanceReader(bytes).Read();
}

std::unique_ptr<AccountCollection> ReadBalance(dos::File& file, const streams::TypeRegistry& registry) {
  int64_t size = 0;
  if (!ReadsBalances(registry) || file.Seek(0) != dos::kOk || file.Size(size) != dos::kOk) return nullptr;
  return BalanceReader(file, uint64_t(size)).Read();
}

}  // namespace brolaj
