// A firm's accounts as the adding reads them, whether BalanceAccount objects or the accounts
// of a balance image: one set of functions, so that one walk adds either kind.
#pragma once

#include <cstdint>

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
  // Read from the sums as stored: a comparison of each with the largest finite loads an
  // 80-bit constant every time.
  bool finite = true;
  for (const text::Amount& amount : sum) finite &= text::AmountExponent(reinterpret_cast<const uint8_t*>(&amount)) != 0x7FFF;
  return finite;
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
