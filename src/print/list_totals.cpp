/*
 * Keeps each column's sums by level, changing a whole span of levels or none of them.
 */
#include "print/list_totals.h"

namespace brolaj {

bool ListTotals::Add(size_t column, Scaled value, int firstLevel, int lastLevel) {
  auto& levels = totals_[column];
  for (int level = firstLevel; level <= lastLevel; ++level) {
    const Scaled sum = levels[level - 1] + value;  // both below 10^38: no overflow in 128 bits
    // All sums are tested before any is stored, so a refusal at level 3 leaves levels 1 and 2
    // unchanged.
    if (sum >= kScaledLimit || sum <= -kScaledLimit) return false;
  }
  for (int level = firstLevel; level <= lastLevel; ++level) levels[level - 1] += value;
  return true;
}

void ListTotals::Clear(size_t column, int lastLevel) {
  for (int level = 1; level <= lastLevel; ++level) totals_[column][level - 1] = 0;
}

}  // namespace brolaj
