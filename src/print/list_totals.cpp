/*
 * Adds into a range of levels, counted from 1.
 */
#include "print/list_totals.h"

namespace brolaj {

bool ListTotals::Add(size_t column, Scaled value, int firstLevel, int lastLevel) {
  auto& levels = totals_[column];
  // Summed in a copy: if level 3 fails after 1 and 2 fitted, all three keep their old totals.
  std::array<Scaled, kTotalLevels> sums = levels;
  for (int level = firstLevel; level <= lastLevel; ++level) {
    const auto sum = AddScaled(levels[level - 1], value);
    if (!sum) return false;
    sums[level - 1] = *sum;
  }
  levels = sums;
  return true;
}

void ListTotals::Clear(size_t column, int lastLevel) {
  for (int level = 1; level <= lastLevel; ++level) totals_[column][level - 1] = 0;
}

}  // namespace brolaj
