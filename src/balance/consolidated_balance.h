// The consolidated balance: the first firm's balance, into which the amounts of every other
// firm are added account by account and analytic by analytic. Names, sides, kinds and the
// set of accounts stay the first firm's; an account of a later firm that the first lacks is
// left out and listed for the chart-of-accounts message, so the sum never holds an account
// that the first firm's chart does not.
#pragma once

#include "balance/balance_account.h"
#include "balance/merge_analytics.h"

namespace brolaj {

// Adds `firm`, a firm's balance, into `sum`, in the firm's collection
// order: each synthetic account is found by its number (the first of equal numbers), its six
// amounts are added, and its analytics follow (MergeAnalytics), also when the sum lacks the
// account itself. Shows nothing: what the sum lacks is in the tally, and `observer` (when
// given) is told of every account added. Stops at the first sum that is not a finite number.
MergeTally AddFirmBalance(AccountCollection& sum, const AccountCollection& firm, MergeObserver* observer = nullptr);

}  // namespace brolaj
