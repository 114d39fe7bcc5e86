// The column totals of a list: per printed column four levels (1 to 4) of exact sums, in the
// column's unit (the list's last decimal for real columns, 1 for whole-number columns).
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "print/scaled_amount.h"

namespace brolaj {

constexpr int kTotalLevels = 4;

class ListTotals {
 public:
  explicit ListTotals(size_t columns) : totals_(columns) {}

  // Adds `value` to levels `firstLevel` to `lastLevel` of the column. False, and nothing
  // changed, when a total would reach kScaledLimit.
  bool Add(size_t column, Scaled value, int firstLevel, int lastLevel);
  // Levels 1 to `lastLevel` of the column back to 0.
  void Clear(size_t column, int lastLevel);
  Scaled Total(size_t column, int level) const { return totals_[column][level - 1]; }

 private:
  std::vector<std::array<Scaled, kTotalLevels>> totals_;
};

}  // namespace brolaj
