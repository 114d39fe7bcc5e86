// The demo group's bookkeeping: one chart of accounts (classes 1 to 9, synthetic accounts with
// analytics two levels deep) that every firm shares, and a year's postings from which each
// firm's balances are built. Postings are double entry, and the single-entry ones of the
// off-balance class 8 net out, so every balance has equal debit and credit totals.
#pragma once

#include <memory>
#include <string>

#include "balance/balance_account.h"

namespace brolaj::suite {

// A firm's balance as text (the balance text format): the group's postings scaled to
// `percent` of their amounts, each rounded to the ban, plus the intruder documents when
// `withIntruders` ("CIntrusi.dat"). A synthetic or analytic account holds the sums of its
// analytics; amounts are in lei with two decimals.
std::string DemoBalanceText(int percent, bool withIntruders);

// The same balance as a collection, ready to be stored.
std::unique_ptr<AccountCollection> DemoBalance(int percent, bool withIntruders);

}  // namespace brolaj::suite
