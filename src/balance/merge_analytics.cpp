/*
 * Adds a firm's analytics, level by level, into the matching analytics of the sum. Both
 * MergeAnalytics overloads lead to the one template Merge, which pairs accounts through MatchOf,
 * adds their amounts and calls itself for deeper levels. Analytics without a counterpart are
 * reported in the tally rather than added, and an addition that is no longer finite ends the merge
 * with its key in overflowKey.
 */
#include "balance/merge_analytics.h"

#include <cmath>
#include <type_traits>

#include "balance/firm_accounts.h"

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

// Strict order also rules out duplicate numbers, which is what lets MatchOf accept a hit by
// position. Empty and one-account collections pass.
bool StrictlyAscending(const AccountCollection& collection) {
  const std::span<const BalanceAccount> accounts = collection.Accounts();
  for (size_t i = 1; i < accounts.size(); ++i)
    if (accounts[i - 1].Number >= accounts[i].Number) return false;
  return true;
}

BalanceAccount* MatchOf(AccountCollection& target, bool ascending, int position, uint16_t number, int& index) {
  // Tries the same position first, which avoids a search while both lists run in step. With source
  // 1, 2, 3 and target 1, 3, the first hits at once and the others fall back to Search.
  if (ascending && position < target.Count()) {
    BalanceAccount& there = target.Accounts()[size_t(position)];
    if (there.Number == number) {
      index = position;
      return &there;
    }
  }
  return target.Search(number, index) ? target.Account(index) : nullptr;
}

namespace {

// MergeAnalytics for a firm's account of either kind; only accounts that are objects are
// told to the observer.
template <class Account>
void Merge(AccountPath& key, const Account& source, AccountCollection* target, uint16_t topSide, bool withinLeftOut,
           MergeTally& tally) {
  using namespace firm_accounts;
  // One slot for this level, overwritten for each analytic and removed at the end, so that the
  // caller gets its path back unchanged.
  key.push_back(0);
  const bool ascending = target && StrictlyAscending(*target);
  int position = 0;
  ForEachAnalytic(source, [&](const Account& analytic) {
    // The visit cannot be broken off, so after an overflow the remaining analytics are passed over
    // here.
    if (tally.overflowKey) return;
    key.back() = NumberOf(analytic);
    int index = 0;
    BalanceAccount* match = target ? MatchOf(*target, ascending, position++, NumberOf(analytic), index) : nullptr;
    if (match) {
      match->Side = topSide;
      if (!AddInto(match->Amounts, analytic)) {
        tally.overflowKey = KeyText(key);
        return;
      }
      if constexpr (std::is_same_v<Account, BalanceAccount>)
        if (tally.observer) tally.observer->Added(analytic, *target, index);
    } else {
      tally.leftOut.push_back({KeyText(key), AmountsOf(analytic), withinLeftOut});
    }
    if (analytic.HasAnalytics()) {
      // Without a match the target is null, so everything below is left out as well, and the flag
      // tells those entries from the topmost one.
      Merge(key, analytic, match ? match->Analytics.get() : nullptr, topSide, withinLeftOut || !match, tally);
    } else {
      ++tally.leaves;
    }
  });
  key.pop_back();
}

}  // namespace

void MergeAnalytics(AccountPath& key, const BalanceAccount& source, AccountCollection* target, uint16_t topSide,
                    bool withinLeftOut, MergeTally& tally) {
  Merge(key, source, target, topSide, withinLeftOut, tally);
}

void MergeAnalytics(AccountPath& key, const ImageAccount& source, AccountCollection* target, uint16_t topSide,
                    bool withinLeftOut, MergeTally& tally) {
  Merge(key, source, target, topSide, withinLeftOut, tally);
}

}  // namespace brolaj
