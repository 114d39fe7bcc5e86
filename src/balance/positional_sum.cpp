#include "balance/positional_sum.h"

#include <algorithm>

#include "balance/consolidated_balance.h"
#include "balance/merge_analytics.h"
#include "balance/side_by_side.h"

namespace brolaj {
namespace {

// Amounts whose exponent field is at most this stay below 2^16354. An account of the sum takes
// fewer than 2^19 of them (ten firms, each adding at most the 32767 accounts of one collection
// into it), which never add up beyond the finite (2^16384), however they are rounded.
constexpr uint16_t kSafeExponent = 0x7FE0;


}  // namespace

PositionalSum::PositionalSum(AccountCollection& sum) {
  // Walks the collections depth first, noting each account and where its analytics end.
  const auto walk = [this](auto& self, AccountCollection& collection) -> void {
    byPosition_ = byPosition_ && StrictlyAscending(collection);
    for (BalanceAccount& account : collection.Accounts()) {
      const auto index = uint32_t(accounts_.size());
      accounts_.push_back(&account);
      numbers_.push_back(account.Number);
      ends_.push_back(0);
      for (const text::Amount& amount : account.Amounts)
        largestExponent_ = std::max(largestExponent_, text::AmountExponent(reinterpret_cast<const uint8_t*>(&amount)));
      if (account.Analytics && account.Analytics->Count() > 0) {
        byPosition_ = byPosition_ && account.Kind == 1;
        self(self, *account.Analytics);
      }
      ends_[index] = uint32_t(accounts_.size());
    }
  };
  walk(walk, sum);
  for (uint32_t index = 0; index < accounts_.size(); index = ends_[index]) topLevel_.push_back(index);
}

bool PositionalSum::Fits(const BalanceImage& firm) const {
  if (!byPosition_ || firm.Count() != accounts_.size() ||
      std::max(largestExponent_, firm.LargestExponent()) > kSafeExponent)
    return false;
  const std::span<const uint32_t> ends = firm.Ends();
  const std::span<const uint16_t> numbers = firm.Numbers(), kinds = firm.Kinds();
  if (!std::equal(numbers.begin(), numbers.end(), numbers_.begin()) || !std::equal(ends.begin(), ends.end(), ends_.begin()))
    return false;
  // Its analytics are walked exactly when the sum's are: broken down wherever it has any.
  bool brokenDown = true;
  for (uint32_t index = 0; index < firm.Count(); ++index) brokenDown &= ends[index] == index + 1 || kinds[index] == 1;
  return brokenDown;
}

bool PositionalSum::Take(std::shared_ptr<const BalanceImage> firm, int workers) {
  if (!Fits(*firm)) return false;
  if (takenBytes_ + firm->Bytes() > kTakenMemory) AddTaken(workers);
  largestExponent_ = std::max(largestExponent_, firm->LargestExponent());
  takenBytes_ += firm->Bytes();
  taken_.push_back(std::move(firm));
  return true;
}

void PositionalSum::AddedElsewhere(std::optional<uint16_t> largestExponent) {
  largestExponent_ = largestExponent ? std::max(largestExponent_, *largestExponent) : uint16_t(0x7FFF);
}

void PositionalSum::AddTaken(int workers) {
  if (taken_.empty()) return;
  std::vector<const BalanceImage*> firms;
  for (const auto& firm : taken_) firms.push_back(firm.get());
  // The accounts of the top-level accounts [from, to): each analytic takes its top-level
  // account's side, as a lookup by key gives it, and every amount the firms' in their order.
  const auto addPart = [&](size_t from, size_t to) {
    for (size_t top = from; top < to; ++top) {
      const uint32_t first = topLevel_[top], end = ends_[first];
      const uint16_t side = accounts_[first]->Side;
      for (uint32_t index = first; index < end; ++index) {
        BalanceAccount& account = *accounts_[index];
        if (index != first) account.Side = side;
        // Six running sums side by side: each is a chain of additions that must wait for one
        // another, and six chains keep the processor busy where one would not.
        AccountAmounts& amounts = account.Amounts;
        text::Amount s0 = amounts[0], s1 = amounts[1], s2 = amounts[2], s3 = amounts[3], s4 = amounts[4],
                     s5 = amounts[5];
        for (const BalanceImage* firm : firms) {
          const uint8_t* bytes = firm->At(index).AmountBytes();
          s0 += ImageAmount(bytes);
          s1 += ImageAmount(bytes + text::kAmountSize);
          s2 += ImageAmount(bytes + 2 * text::kAmountSize);
          s3 += ImageAmount(bytes + 3 * text::kAmountSize);
          s4 += ImageAmount(bytes + 4 * text::kAmountSize);
          s5 += ImageAmount(bytes + 5 * text::kAmountSize);
        }
        amounts = {s0, s1, s2, s3, s4, s5};
      }
    }
  };
  const size_t tops = topLevel_.size();
  const size_t parts = std::clamp<size_t>(tops / kLeastAccountsAPart, 1, size_t(std::max(workers, 1)));
  SideBySide(parts, [&](size_t part) { addPart(tops * part / parts, tops * (part + 1) / parts); });
  taken_.clear();
  takenBytes_ = 0;
}

}  // namespace brolaj
