// A firm's accounts as the adding reads them, whether BalanceAccount objects or the accounts
// of a balance image: one set of functions, so that one walk adds either kind.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "balance/balance_account.h"
#include "balance/balance_image.h"
#include "balance/merge_analytics.h"

namespace brolaj::firm_accounts {

inline uint16_t NumberOf(const BalanceAccount& account) { return account.Number; }
inline uint16_t NumberOf(const ImageAccount& account) { return account.Number(); }

inline AccountAmounts AmountsOf(const BalanceAccount& account) { return account.Amounts; }
inline AccountAmounts AmountsOf(const ImageAccount& account) { return account.Amounts(); }

// Adds the account's six amounts into `sum` as AddAmounts does; false when a sum is not a
// finite number.
inline bool AddInto(AccountAmounts& sum, const BalanceAccount& account) { return AddAmounts(sum, account.Amounts); }
inline bool AddInto(AccountAmounts& sum, const ImageAccount& account) {
  const uint8_t* bytes = account.AmountBytes();
  for (size_t i = 0; i < sum.size(); ++i, bytes += text::kAmountSize) sum[i] += ImageAmount(bytes);
  unsigned infinite = 0;
  for (const text::Amount& amount : sum) {
    uint16_t top;
    std::memcpy(&top, reinterpret_cast<const char*>(&amount) + 8, 2);
    infinite |= (top & 0x7FFF) == 0x7FFF;
  }
  return !infinite;
}

// Calls `visit` with each analytic of `account`, in order.
template <class Visit>
void ForEachAnalytic(const BalanceAccount& account, Visit visit) {
  for (const BalanceAccount& analytic : account.Analytics->Accounts()) visit(analytic);
}
template <class Visit>
void ForEachAnalytic(const ImageAccount& account, Visit visit) {
  const BalanceImage& image = account.Image();
  for (uint32_t index = account.FirstAnalytic(); index < account.End(); index = image.At(index).End())
    visit(image.At(index));
}

}  // namespace brolaj::firm_accounts
