/*
 * Walks the firm's accounts once, adding amounts to the matching account of the sum or listing
 * them as left out, and lets MergeAnalytics carry the same tally down the analytics.
 */
#include "balance/consolidated_balance.h"

#include <string>

namespace brolaj {

MergeTally AddFirmBalance(AccountCollection& sum, const AccountCollection& firm, MergeObserver* observer) {
  MergeTally tally;
  tally.observer = observer;
  AccountPath key(1);
  for (const BalanceAccount& account : firm.Accounts()) {
    key[0] = account.Number;
    BalanceAccount* match = nullptr;
    int index = 0;
    if (sum.Search(account.Number, index)) match = sum.Account(index);
    if (match) {
      if (!AddAmounts(match->Amounts, account.Amounts)) {
        tally.overflowKey = KeyText(key);
        break;
      }
      if (tally.observer) tally.observer->Added(account, sum, index);
    } else {
      tally.leftOut.push_back({KeyText(key), account.Amounts, false});
    }
    if (account.HasAnalytics()) {
      MergeAnalytics(key, account, match ? match->Analytics.get() : nullptr, match ? match->Side : 0, !match, tally);
      // After an overflow the leaf count is incomplete, and the sum keeps what was added before
      // it.
      if (tally.overflowKey) break;
    } else {
      ++tally.leaves;
    }
  }
  return tally;
}

}  // namespace brolaj
