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

bool StrictlyAscending(const AccountCollection& collection) {
  const std::span<const BalanceAccount> accounts = collection.Accounts();
  for (size_t i = 1; i < accounts.size(); ++i)
    if (accounts[i - 1].Number >= accounts[i].Number) return false;
  return true;
}

BalanceAccount* MatchOf(AccountCollection& target, bool ascending, int position, uint16_t number, int& index) {
  if (ascending && position < target.Count()) {
    BalanceAccount& there = target.Accounts()[size_t(position)];
    if (there.Number == number) {
      index = position;
      return &there;
    }
  }
  return target.Search(number, index) ? target.Account(index) : nullptr;
}

void MergeAnalytics(AccountPath& key, const BalanceAccount& source, AccountCollection* target, uint16_t topSide,
                    bool withinLeftOut, MergeTally& tally) {
  key.push_back(0);
  const bool ascending = target && StrictlyAscending(*target);
  int position = 0;
  for (const BalanceAccount& analytic : source.Analytics->Accounts()) {
    key.back() = analytic.Number;
    int index = 0;
    BalanceAccount* match = target ? MatchOf(*target, ascending, position++, analytic.Number, index) : nullptr;
    if (match) {
      match->Side = topSide;
      if (!AddAmounts(match->Amounts, analytic.Amounts)) {
        tally.overflowKey = KeyText(key);
        break;
      }
      if (tally.observer) tally.observer->Added(analytic, *target, index);
    } else {
      tally.leftOut.push_back({KeyText(key), analytic.Amounts, withinLeftOut});
    }
    if (analytic.HasAnalytics()) {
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
