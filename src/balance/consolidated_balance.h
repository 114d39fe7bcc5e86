// The consolidated balance: the first firm's balance, into which the amounts of every other
// firm are added account by account and analytic by analytic. Names, sides, kinds and the
// set of accounts stay the first firm's; an account of a later firm that the first lacks is
// left out and listed for the chart-of-accounts message, so the sum never holds an account
// that the first firm's chart does not.
#pragma once

#include "balance/balance_account.h"
#include "balance/balance_image.h"
#include "balance/merge_analytics.h"

namespace brolaj {

// The fewest top-level accounts worth a thread of their own when a firm is added.
inline constexpr int kLeastAccountsAPart = 256;

// Adds `firm`, a firm's balance, into `sum`, in the firm's collection
// order: each synthetic account is found by its number (the first of equal numbers), its six
// amounts are added, and its analytics follow (MergeAnalytics), also when the sum lacks the
// account itself. Shows nothing: what the sum lacks is in the tally, and `observer` (when
// given) is told of every account added. Stops at the first sum that is not a finite number.
// With `workers` above 1, a firm whose top-level accounts each add into
// another account of the sum, in the sum's order, is added in that many parts at once: each
// account of the sum still takes the firm's amounts once, so every sum is the one made part
// after part; the tallies of the parts, joined in order, are the tally of the whole, and the
// observer is told of the accounts added once the parts are done, in the firm's order.
MergeTally AddFirmBalance(AccountCollection& sum, const AccountCollection& firm, MergeObserver* observer = nullptr,
                          int workers = 1);
// The same for a firm kept as a balance image: the sums are those of its balance added.
MergeTally AddFirmBalance(AccountCollection& sum, const BalanceImage& firm, int workers = 1);

}  // namespace brolaj
