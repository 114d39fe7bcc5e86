/*
 * Lays a balance file's bytes in one block and checks them in a single forward walk that also
 * fills the account index kept behind the bytes. Of copies the bytes in and Read takes them from a
 * file; both then pass the image to Indexed, which gives it back only when the walk succeeds. The
 * index runs in file order, an account before its analytics, so TopLevel can step over whole
 * subtrees, while Balance returns to the bytes to build real accounts.
 */
#include "balance/balance_image.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "balance/balance_reader.h"
#include "platform/streams/stream.h"
#include "platform/text/coding.h"

namespace brolaj {

// Walks the bytes as the balance reader reads them, refusing what it refuses, and notes each
// account where it lies. Object levels are counted as the reader counts them.
class ImageIndexer {
 public:
  // `image` has room for an account every kSmallestAccountRecord bytes.
  ImageIndexer(const char* bytes, size_t size, BalanceImage& image)
      : begin_(reinterpret_cast<const uint8_t*>(bytes)), next_(begin_), end_(begin_ + size), image_(image) {}

  // The number of accounts, or none.
  std::optional<uint32_t> Index() {
    if (!Has(2) || Word() != kAccountCollectionId || !Collection(1)) return std::nullopt;
    return count_;
  }
  uint16_t LargestExponent() const { return largestExponent_; }

 private:
  // Compares the bytes left instead of moving the pointer first, so a large count never forms a
  // pointer beyond the end.
  bool Has(size_t count) const { return size_t(end_ - next_) >= count; }
  uint16_t Word() {
    const uint16_t v = text::DecodeU16(next_);
    next_ += 2;
    return v;
  }

  // Calls Account for each item, which calls back here for analytics; every step down adds a
  // level, so the nesting limit also bounds the recursion.
  bool Collection(int level) {
    if (level > streams::kMaxObjectNesting || !Has(6)) return false;
    const int16_t count = int16_t(Word());
    next_ += 4;  // Limit and Delta
    // The sign is tested first, since a negative count would turn huge as unsigned. The extra 1 is
    // the Duplicates byte that follows the last account.
    if (count < 0 || uint64_t(count) * kSmallestAccountRecord + 1 > uint64_t(end_ - next_)) return false;
    for (int i = 0; i < count; ++i)
      if (!Has(2) || Word() != kBalanceAccountId || !Account(level + 1)) return false;
    if (!Has(1)) return false;
    ++next_;  // Duplicates
    return true;
  }

  bool Account(int level) {
    if (level > streams::kMaxObjectNesting || !Has(3)) return false;
    const uint16_t number = Word();
    const uint8_t nameSize = *next_++;
    // With 10-byte amounts this is 66 bytes, so one check covers every read up to the analytics
    // id.
    constexpr size_t kAfterName = 2 + 2 + 6 * text::kAmountSize + 2;  // Side, Kind, amounts, analytics id
    if (!Has(nameSize + kAfterName)) return false;
    next_ += nameSize + 2;  // the name and Side
    const uint16_t kind = Word();
    // Kept as an offset from the start; it fits 32 bits because Indexed refuses larger images
    // before the walk.
    const auto amounts = uint32_t(next_ - begin_);
    // The six checked together: one branch an account, not one an amount.
    bool canonical = true;
    for (int i = 0; i < 6; ++i, next_ += text::kAmountSize) {
      canonical &= text::IsCanonicalAmount(next_);
      largestExponent_ = std::max(largestExponent_, text::AmountExponent(next_));
    }
    if (!canonical) return false;
    // The slot is claimed before the analytics are walked, which puts the parent first. An account
    // at 0 with two plain analytics gives them 1 and 2, and the ends become 3, 2 and 3.
    const uint32_t self = count_++;
    image_.amounts_[self] = amounts;
    image_.numbers_[self] = number;
    image_.kinds_[self] = kind;
    const uint16_t analytics = Word();
    if (analytics != 0 && (analytics != kAccountCollectionId || !Collection(level + 1))) return false;
    // Set only after the analytics are walked, when count_ has passed the last account below this
    // one.
    image_.ends_[self] = count_;
    return true;
  }

  const uint8_t* begin_;
  const uint8_t* next_;
  const uint8_t* end_;
  BalanceImage& image_;
  uint32_t count_ = 0;
  uint16_t largestExponent_ = 0;
};

BalanceImage::BalanceImage(size_t size, const streams::TypeRegistry& registry) : size_(size), registry_(&registry) {
  const size_t accounts = size / kSmallestAccountRecord + 1;
  constexpr size_t kAlign = alignof(uint32_t);
  // Rounds up to the alignment of the 32-bit fields: with an alignment of 4, 107 bytes of data and
  // slack put the index at 108.
  const size_t index = (size + kImageSlack + kAlign - 1) / kAlign * kAlign;
  // The two 32-bit arrays come before the two 16-bit ones, so each array starts aligned with no
  // padding between them.
  block_ = BalanceBlock(index + accounts * (2 * sizeof(uint32_t) + 2 * sizeof(uint16_t)));
  char* at = block_.Data() + index;
  amounts_ = reinterpret_cast<uint32_t*>(at);
  ends_ = amounts_ + accounts;
  numbers_ = reinterpret_cast<uint16_t*>(ends_ + accounts);
  kinds_ = numbers_ + accounts;
}

std::optional<BalanceImage> BalanceImage::Indexed(BalanceImage image) {
  if (!ReadsBalances(*image.registry_) || image.size_ > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  ImageIndexer indexer(image.block_.Data(), image.size_, image);
  const std::optional<uint32_t> count = indexer.Index();
  if (!count) return std::nullopt;
  image.count_ = *count;
  image.largestExponent_ = indexer.LargestExponent();
  return image;
}

std::optional<BalanceImage> BalanceImage::Of(std::string_view bytes, const streams::TypeRegistry& registry) {
  BalanceImage image(bytes.size(), registry);
  std::copy(bytes.begin(), bytes.end(), image.block_.Data());
  return Indexed(std::move(image));
}

std::optional<BalanceImage> BalanceImage::Read(dos::File& file, const streams::TypeRegistry& registry) {
  int64_t size = 0;
  if (file.Seek(0) != dos::kOk || file.Size(size) != dos::kOk || size < 0 || uint64_t(size) > kLargestFile)
    return std::nullopt;
  try {
    BalanceImage image(size_t(size), registry);
    size_t got = 0;
    // A read that ends short is refused too, as the walk would otherwise run over bytes that were
    // never filled.
    if (file.Read(image.block_.Data(), size_t(size), got) != dos::kOk || got < size_t(size)) return std::nullopt;
    return Indexed(std::move(image));
  } catch (const std::bad_alloc&) {
    return std::nullopt;  // read the usual way, piece by piece
  }
}

std::vector<ImageAccount> BalanceImage::TopLevel() const {
  std::vector<ImageAccount> accounts;
  // An account's end is at least one past its own index, so each step moves forward, over all its
  // analytics at any depth.
  for (uint32_t index = 0; index < Count(); index = ends_[index]) accounts.push_back(At(index));
  return accounts;
}

std::unique_ptr<AccountCollection> BalanceImage::Balance() const {
  return ReadBalance(std::string_view(block_.Data(), size_), *registry_);
}

}  // namespace brolaj
