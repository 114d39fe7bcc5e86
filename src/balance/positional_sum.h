// Adding the firms whose charts are the sum's own position by position, several firms at
// once: each account of the sum takes the firms' amounts in firm order, its running sum kept
// in the 80-bit register from firm to firm, which gives exactly the sums that adding firm
// after firm gives (every step rounded alike) for a fraction of the loads and stores. A firm
// is added this way only where adding it on its own would find every account at its own
// place, leave nothing out, count the sum's leaves and never reach a sum beyond the finite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "balance/balance_account.h"
#include "balance/balance_image.h"

namespace brolaj {

class PositionalSum {
 public:
  // The sum's accounts in the order of its file, each before its analytics.
  explicit PositionalSum(AccountCollection& sum);

  // Takes `firm` to be added position by position with the firms taken before it, when it
  // can be; false when it must be added on its own. The firms taken are added first when they
  // and `firm` would take more than kTakenMemory.
  bool Take(std::shared_ptr<const BalanceImage> firm, int workers);
  // Adds the firms taken, in their order, in up to `workers` parts side by side.
  void AddTaken(int workers);
  // A firm was added into the sum some other way, after every firm taken (AddTaken):
  // `largestExponent` bounds its amounts (none: unknown, and no firm is taken after it).
  void AddedElsewhere(std::optional<uint16_t> largestExponent);

  // The most memory the firms waiting to be added take.
  static constexpr size_t kTakenMemory = size_t(128) << 20;

 private:
  bool Fits(const BalanceImage& firm) const;

  std::vector<BalanceAccount*> accounts_;
  std::vector<uint32_t> ends_;     // one past each account's last analytic, at any depth
  std::vector<uint16_t> numbers_;  // each account's number
  std::vector<uint32_t> topLevel_;
  // Whether the sum's shape lets a firm go by position: every collection's numbers rise,
  // and every account with analytics is broken down (Kind 1).
  bool byPosition_ = true;
  // The largest exponent among the amounts of the sum's firm and every firm taken since.
  uint16_t largestExponent_ = 0;
  std::vector<std::shared_ptr<const BalanceImage>> taken_;
  size_t takenBytes_ = 0;
};

}  // namespace brolaj
