// A firm's balance kept as the bytes of its file, for adding into the sum without building its
// accounts: the file read whole and checked by the balance reader's rules (an image exists
// exactly where ReadBalance gives a balance), with an index of its accounts in the file's
// order, each before its analytics. The consolidation keeps the firms after the first this
// way: less memory than their accounts, nothing to take apart when they go, and the adding
// reads the index and the amounts alone.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "balance/balance_account.h"
#include "balance/balance_blocks.h"
#include "platform/dos/file.h"

namespace brolaj {

class BalanceImage;

// The amount whose 10 bytes are at `bytes` in an image, loaded where it stands (the x87 loads
// its format from any address): a copy first would cost a stalled load an amount. An image
// keeps kImageSlack bytes after its last, so that a load of the type's whole size stays within.
inline text::Amount ImageAmount(const uint8_t* bytes) {
  using StoredAmount [[gnu::may_alias, gnu::aligned(1)]] = text::Amount;
  return *reinterpret_cast<const StoredAmount*>(bytes);
}
inline constexpr size_t kImageSlack = sizeof(text::Amount) - text::kAmountSize;

// One account of an image, as a view: valid while its image lives.
class ImageAccount {
 public:
  ImageAccount(const BalanceImage& image, uint32_t index) : image_(&image), index_(index) {}

  const BalanceImage& Image() const { return *image_; }
  uint16_t Number() const;
  uint16_t Kind() const;
  // The six amounts in their 10-byte form, checked as the reader checks them.
  const uint8_t* AmountBytes() const;
  AccountAmounts Amounts() const;
  // As BalanceAccount::HasAnalytics: broken down, into at least one analytic.
  bool HasAnalytics() const;
  // The analytics, in their order: the first at Index() + 1, each next one past the last
  // account below the one before, up to End().
  uint32_t FirstAnalytic() const { return index_ + 1; }
  // One past its last analytic at any depth.
  uint32_t End() const;

 private:
  const BalanceImage* image_;
  uint32_t index_;
};

class BalanceImage {
 public:
  // The balance at the start of `bytes` (bytes after it are kept but not looked at), or none
  // where ReadBalance gives none.
  static std::optional<BalanceImage> Of(std::string_view bytes,
                                        const streams::TypeRegistry& registry = streams::Registry());
  // The same from an open file, from its start; none also when reading the file fails, when
  // its memory cannot be had, and for a file above kLargestFile, which the reader takes piece
  // by piece instead (an image holds the whole file at once).
  static std::optional<BalanceImage> Read(dos::File& file,
                                          const streams::TypeRegistry& registry = streams::Registry());
  // Far above any firm's chart of accounts (a file of 120 000 accounts is about 11 MB).
  static constexpr uint64_t kLargestFile = uint64_t(256) << 20;

  // The accounts at every level.
  uint32_t Count() const { return count_; }
  ImageAccount At(uint32_t index) const { return ImageAccount(*this, index); }
  // The memory it takes.
  size_t Bytes() const { return block_.Size(); }
  // The largest exponent field among its amounts (0 when it has none): a bound on their size.
  uint16_t LargestExponent() const { return largestExponent_; }
  // The top-level accounts in their order.
  std::vector<ImageAccount> TopLevel() const;
  // Each account's number, End and Kind, in the accounts' order.
  std::span<const uint16_t> Numbers() const { return {numbers_, count_}; }
  std::span<const uint32_t> Ends() const { return {ends_, count_}; }
  std::span<const uint16_t> Kinds() const { return {kinds_, count_}; }
  // The balance the reader builds from the same bytes.
  std::unique_ptr<AccountCollection> Balance() const;

 private:
  friend class ImageAccount;
  friend class ImageIndexer;

  // Room for `size` bytes, the slack, and the index of as many accounts as they can hold:
  // for each, one field after the other, so that a field of every account is read at once.
  BalanceImage(size_t size, const streams::TypeRegistry& registry);
  // The image of the bytes read; none where the reader reads no balance there.
  static std::optional<BalanceImage> Indexed(BalanceImage image);

  BalanceBlock block_;  // the bytes, then the index
  size_t size_ = 0;
  const streams::TypeRegistry* registry_;
  uint32_t* amounts_ = nullptr;  // where each one's six amounts start in the bytes
  uint32_t* ends_ = nullptr;     // one past each one's last analytic, at any depth
  uint16_t* numbers_ = nullptr;
  uint16_t* kinds_ = nullptr;
  uint32_t count_ = 0;
  uint16_t largestExponent_ = 0;
};

inline uint16_t ImageAccount::Number() const { return image_->numbers_[index_]; }
inline uint16_t ImageAccount::Kind() const { return image_->kinds_[index_]; }
inline const uint8_t* ImageAccount::AmountBytes() const {
  return reinterpret_cast<const uint8_t*>(image_->block_.Data()) + image_->amounts_[index_];
}
inline AccountAmounts ImageAccount::Amounts() const {
  AccountAmounts amounts{};
  const uint8_t* bytes = AmountBytes();
  for (text::Amount& amount : amounts) {
    amount = ImageAmount(bytes);
    bytes += text::kAmountSize;
  }
  return amounts;
}
inline bool ImageAccount::HasAnalytics() const { return Kind() == 1 && End() > index_ + 1; }
inline uint32_t ImageAccount::End() const { return image_->ends_[index_]; }

}  // namespace brolaj
