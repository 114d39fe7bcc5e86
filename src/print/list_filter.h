// The filters of a list's columns: the filter language of the column records, and the test of
// a row against the filters of its printed columns.
//
// Numeric columns: "#n" keeps values other than n, "=n" equal to n, "<n" below, ">n" above;
// "a..b" keeps a <= value <= b and "#a..b" the values outside (a missing bound is -10^18 or
// 10^18). Text columns (DataType exactly "s"): "$t" keeps texts containing t, "#t" those not
// containing it; "a..b" keeps a <= text <= b and "#a..b" the texts outside (a missing upper
// bound is the character 255). Text comparisons are byte-wise on the CP437 codes, and
// containment is case-sensitive. Anything else, or a number that does not convert, filters
// nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/column_value.h"
#include "platform/text/amount.h"

namespace brolaj {

enum class FilterKind : uint16_t {
  kNone = 0,              // passes every row
  kNotEqual = 1,          // value != Low
  kEqual = 2,             // value == Low
  kLess = 3,              // value < Low
  kGreater = 4,           // value > Low
  kContains = 5,          // text contains Text1
  kRange = 6,             // Low <= value <= High
  kTextRange = 7,         // Text1 <= text <= Text2
  kOutsideTextRange = 8,  // text < Text1 or text > Text2
  kOutsideRange = 9,      // value < Low or value > High
  kNotContains = 10,      // text does not contain Text1
};

struct FilterCondition {
  int Column = 0;  // the column's number among the printed columns, from 1
  FilterKind Kind = FilterKind::kNone;
  text::Amount Low = 0, High = 0;
  std::string Text1, Text2;  // CP437

  bool operator==(const FilterCondition&) const = default;
};

// The condition of a filter text; `isText` chooses the text rules. The text is first stripped
// of leading and trailing spaces; an empty one gives no condition at all. The Column is left
// 0 for the caller to set.
std::optional<FilterCondition> ParseFilter(std::string_view filter, bool isText);

// The current row's value of a printed column (numbered from 1).
using RowValues = std::function<ColumnValue(int column)>;

// True when the row passes every condition, tested in order (the first failure ends the
// test). A text condition on a numeric value, or a numeric one on a text, cannot apply to it
// and passes.
bool RowAccepted(const std::vector<FilterCondition>& conditions, const RowValues& row);

}  // namespace brolaj
