/*
 * Walks a firm's analytics depth first, adding those that the sum also has and listing those it
 * lacks, until the end or a sum that is not finite; one tally gathers the outcome across the
 * levels of the recursion.
 */
#include "balance/merge_analytics.h"

#include <cmath>

namespace brolaj {

bool AddAmounts(AccountAmounts& sum, const AccountAmounts& amounts) {
  bool finite = true;
  for (size_t i = 0; i < sum.size(); ++i) {
    sum[i] += amounts[i];
    finite = finite && std::isfinite(sum[i]);
  }
  return finite;
}

std::string KeyText(const AccountPath& path) {
  std::string text;
  for (const uint16_t number : path) {
    if (!text.empty()) text += '.';
    text += std::to_string(number);
  }
  return text;
}

void MergeAnalytics(AccountPath& key, const BalanceAccount& source, AccountCollection* target, uint16_t topSide,
                    bool withinLeftOut, MergeTally& tally) {
  // One slot serves the whole level: under 401 the key becomes 401.0, then 401.12 for analytic 12,
  // and the pop at the end gives the caller its key back.
  key.push_back(0);
  for (const BalanceAccount& analytic : source.Analytics->Accounts()) {
    key.back() = analytic.Number;
    BalanceAccount* match = nullptr;
    int index = 0;
    if (target && target->Search(analytic.Number, index)) match = target->Account(index);
    if (match) {
      match->Side = topSide;
      if (!AddAmounts(match->Amounts, analytic.Amounts)) {
        tally.overflowKey = KeyText(key);
        // Leaves by break, not return, so that the key is still popped.
        break;
      }
      if (tally.observer) tally.observer->Added(analytic, *target, index);
    } else {
      tally.leftOut.push_back({KeyText(key), analytic.Amounts, withinLeftOut});
    }
    if (analytic.HasAnalytics()) {
      // A missing match passes a null target, which makes everything below it left out too.
      MergeAnalytics(key, analytic, match ? match->Analytics.get() : nullptr, topSide, withinLeftOut || !match,
                     tally);
      if (tally.overflowKey) break;
    } else {
      ++tally.leaves;
    }
  }
  key.pop_back();
}

}  // namespace brolaj
