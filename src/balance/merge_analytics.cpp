#include "balance/merge_analytics.h"

#include <charconv>
#include <cmath>

#include "balance/consolidation_messages.h"
#include "tools/message_box.h"

namespace brolaj {

bool AddAmounts(AccountAmounts& sum, const AccountAmounts& amounts) {
  bool finite = true;
  for (size_t i = 0; i < sum.size(); ++i) {
    sum[i] += amounts[i];
    finite = finite && std::isfinite(sum[i]);
  }
  return finite;
}

void AppendKeyLevel(std::string& key, uint16_t number) {
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  key += '.';
  key.append(digits, end);
}

void MergeAnalytics(std::string& key, const BalanceAccount& source, AccountCollection* target, uint16_t topSide,
                    MergeTally& tally) {
  const size_t prefixSize = key.size();
  for (const BalanceAccount& analytic : source.Analytics->Accounts()) {
    AppendKeyLevel(key, analytic.Number);
    BalanceAccount* match = nullptr;
    int index = 0;
    if (target && target->Search(analytic.Number, index)) match = target->Account(index);
    if (match) {
      match->Side = topSide;
      if (!AddAmounts(match->Amounts, analytic.Amounts)) {
        tally.overflowKey = key;
        key.resize(prefixSize);
        return;
      }
    } else {
      ++tally.missingAccounts;
      MessageBox(ChartDiffersMessage(key), kConsolidationMessageFlags);
    }
    if (analytic.HasAnalytics()) {
      MergeAnalytics(key, analytic, match ? match->Analytics.get() : nullptr, topSide, tally);
      if (tally.overflowKey) {
        key.resize(prefixSize);
        return;
      }
    }
    key.resize(prefixSize);
  }
}

}  // namespace brolaj
