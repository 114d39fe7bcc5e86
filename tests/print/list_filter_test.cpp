// The filter language of the column records and the row test.
#include "print/list_filter.h"

#include <gtest/gtest.h>

namespace {

using brolaj::ColumnValue;
using brolaj::FilterCondition;
using brolaj::FilterKind;
using brolaj::ParseFilter;
using text::Amount;

// Each filter is parsed as for a numeric column. A text that makes no sense as a number still
// yields a condition, of kind kNone, so "no effect" is told apart from the nullopt that a blank
// text gives. The operator is the first character after the leading spaces, which is why "123"
// means nothing although it is a number.
TEST(ParseFilter, NumericRules) {
  struct Case {
    std::string filter;
    FilterKind kind;
    // A condition with one operand keeps it in low and leaves high at 0. A range fills both, and a
    // missing bound becomes -10^18 or 10^18.
    Amount low, high;
  };
  for (const auto& [filter, kind, low, high] : {
           Case{"#5", FilterKind::kNotEqual, 5, 0},
           Case{"=123", FilterKind::kEqual, 123, 0},
           Case{"  < 1 000.5 ", FilterKind::kLess, 1000.5L, 0},  // every space of the number goes
           Case{">-2.25", FilterKind::kGreater, -2.25L, 0},
           Case{"123", FilterKind::kNone, 0, 0},  // the first character is the operator
           Case{"=", FilterKind::kNone, 0, 0},
           Case{"=12a", FilterKind::kNone, 0, 0},
           Case{"=1e5000", FilterKind::kNone, 0, 0},  // beyond an 80-bit real
           Case{"1.5..3", FilterKind::kRange, 1.5L, 3},
           Case{"..5", FilterKind::kRange, -1e18L, 5},
           Case{"5..", FilterKind::kRange, 5, 1e18L},
           Case{"#1..5", FilterKind::kOutsideRange, 1, 5},
           Case{"#..", FilterKind::kOutsideRange, -1e18L, 1e18L},
           Case{"1 ..5", FilterKind::kNone, 0, 0},  // bounds keep their spaces, and do not convert
           Case{"a..5", FilterKind::kNone, 0, 0},
           Case{"=5..6", FilterKind::kNone, 0, 0},
       }) {
    // The fractions in the table are halves and quarters, which binary reals hold exactly, so the
    // bounds can be compared with plain equality.
    const auto c = ParseFilter(filter, false);
    // The dereferences below need a value, so a nullopt ends the whole test here instead of
    // failing one expectation.
    ASSERT_TRUE(c) << filter;
    EXPECT_EQ(c->Kind, kind) << filter;
    if (kind != FilterKind::kNone) {
      EXPECT_EQ(c->Low, low) << filter;
      EXPECT_EQ(c->High, high) << filter;
    }
    // The parser does not know the column. It stays 0 until the caller sets it, as Accepts does
    // below.
    EXPECT_EQ(c->Column, 0);
  }
}

// The same parser with isText set: "401.." becomes a range of texts although it looks like a
// number, and "=5" has no meaning here. The order of the tests shows in the results: "$" wins over
// "..", and ".." wins over a "#" that would otherwise mean "does not contain". Outer spaces go, so
// "$ Alfa " looks for "Alfa".
TEST(ParseFilter, TextRules) {
  struct Case {
    std::string filter;
    FilterKind kind;
    std::string text1, text2;
  };
  for (const auto& [filter, kind, text1, text2] : {
           Case{"$ Alfa ", FilterKind::kContains, "Alfa", ""},
           Case{"$", FilterKind::kNone, "", ""},
           Case{"$ ..x", FilterKind::kContains, "..x", ""},  // "$" comes first
           Case{"A..M", FilterKind::kTextRange, "A", "M"},
           Case{"A .. M", FilterKind::kTextRange, "A ", " M"},  // spaces inside are kept
           Case{"401..", FilterKind::kTextRange, "401", "\xFF"},
           Case{"#A..M", FilterKind::kOutsideTextRange, "A", "M"},
           Case{"#..", FilterKind::kOutsideTextRange, "", "\xFF"},
           Case{"# SRL", FilterKind::kNotContains, "SRL", ""},
           Case{"#", FilterKind::kNone, "", ""},
           Case{"plain", FilterKind::kNone, "", ""},
           Case{"=5", FilterKind::kNone, "", ""},
       }) {
    const auto c = ParseFilter(filter, true);
    ASSERT_TRUE(c) << filter;
    EXPECT_EQ(c->Kind, kind) << filter;
    if (kind != FilterKind::kNone) {
      EXPECT_EQ(c->Text1, text1) << filter;
      EXPECT_EQ(c->Text2, text2) << filter;
    }
  }
}

// Blank means that there is no condition to add at all, for either type of column.
TEST(ParseFilter, BlankTextsMakeNoCondition) {
  for (bool isText : {false, true}) {
    EXPECT_EQ(ParseFilter("", isText), std::nullopt);
    EXPECT_EQ(ParseFilter("    ", isText), std::nullopt);
  }
}

// One printed column holding `value`, filtered by `filter`.
bool Accepts(const std::string& filter, bool isText, const ColumnValue& value) {
  // The result is dereferenced unchecked, so a filter passed here must not be blank.
  auto c = ParseFilter(filter, isText);
  c->Column = 1;
  // The row test gets its values through this callback and has to ask for the column stored in the
  // condition. EXPECT is used because ASSERT returns without a value, which does not compile in a
  // lambda that returns one.
  return brolaj::RowAccepted({*c}, [&](int column) {
    EXPECT_EQ(column, 1);
    return value;
  });
}

// One filter has to work on integers of several widths, on Real48 and on Amount. Ranges include
// both bounds, so 5 passes "..5" and "5..", and "#1..5" rejects 1 and 5 themselves. "<" and ">"
// are strict.
TEST(RowAccepted, NumericConditionsOnEveryNumericType) {
  struct Case {
    std::string filter;
    ColumnValue value;
    bool passes;
  };
  for (const auto& [filter, value, passes] : {
           Case{"123", int32_t(7), true},  // no effect
           Case{"=123", int32_t(123), true},
           Case{"=123", int32_t(124), false},
           Case{"=123", brolaj::Real48{123}, true},
           Case{"#123", uint16_t(123), false},
           Case{"<0", int16_t(-1), true},
           Case{"<0", uint8_t(0), false},
           Case{">0.005", Amount(0.01L), true},
           Case{">0.005", Amount(0.005L), false},
           Case{"..5", int32_t(5), true},
           Case{"..5", int32_t(6), false},
           Case{"..5", Amount(-9e17L), true},
           Case{"5..", int32_t(5), true},
           Case{"5..", int32_t(4), false},
           Case{"5..", Amount(1e18L), true},
           Case{"5..", Amount(2e18L), false},  // the missing bound is 10^18
           Case{"#1..5", int32_t(0), true},
           Case{"#1..5", int32_t(1), false},
           Case{"#1..5", int32_t(5), false},
           Case{"#1..5", int32_t(6), true},
           Case{"=5", std::string("5"), true},  // a numeric condition cannot apply to a text
       }) {
    // The index tells which type the value held, as the failure text does not print the value
    // itself.
    EXPECT_EQ(Accepts(filter, false, value), passes) << filter << " " << value.index();
  }
}

// The bytes compare as unsigned: "\xFE\xFE" is 254 and lies between "B" (66) and the open bound
// 255. As signed characters it would be negative and fall below "B".
TEST(RowAccepted, TextConditionsCompareCp437BytesCaseSensitively) {
  struct Case {
    std::string filter, value;
    bool passes;
  };
  for (const auto& [filter, value, passes] : {
           Case{"$SRL", "Alfa SRL", true},
           Case{"$SRL", "Alfa srl", false},
           Case{"#SRL", "Alfa srl", true},
           Case{"#SRL", "Alfa SRL", false},
           Case{"plain", "other", true},
           Case{"B..C", "B", true},
           Case{"B..C", "C", true},
           Case{"B..C", "Ca", false},  // a longer text after its prefix is greater
           Case{"B..C", "AZZ", false},
           Case{"B..", "\xFE\xFE", true},  // the upper bound is the character 255
           Case{"a..z", "\x86", false},     // the Romanian letter is a byte above "z"
           Case{"#B..C", "Bx", false},
           Case{"#B..C", "A", true},
           Case{"#B..C", "D", true},
       }) {
    EXPECT_EQ(Accepts(filter, true, value), passes) << filter << " " << value;
  }
  EXPECT_TRUE(Accepts("$5", true, int32_t(5)));  // a text condition cannot apply to a number
}

// The conditions are tried in the order of the list, not of the column numbers: column 2 is asked
// before column 1.
TEST(RowAccepted, EveryConditionMustPassAndTheFirstFailureEndsTheTest) {
  std::vector<FilterCondition> conditions = {*ParseFilter(">0", false), *ParseFilter("$A", true)};
  conditions[0].Column = 2;
  conditions[1].Column = 1;
  std::vector<int> asked;
  const auto row = [&](int32_t amount, std::string name) {
    // This runs while the argument of RowAccepted is built, before the row test starts, so `asked`
    // holds the columns of the latest row alone.
    asked.clear();
    // The amount and the name are copied because the returned lambda outlives the parameters of
    // `row`; `asked` lives in the test body and is shared by reference.
    return [&asked, amount, name](int column) -> ColumnValue {
      asked.push_back(column);
      return column == 2 ? ColumnValue(amount) : ColumnValue(name);
    };
  };
  EXPECT_TRUE(brolaj::RowAccepted(conditions, row(5, "Alfa")));
  EXPECT_EQ(asked, (std::vector<int>{2, 1}));
  // "Beta" has a small "a" but no capital one, so the second condition fails.
  EXPECT_FALSE(brolaj::RowAccepted(conditions, row(5, "Beta")));
  EXPECT_FALSE(brolaj::RowAccepted(conditions, row(0, "Alfa")));
  // The amount 0 fails ">0", so the name was not fetched.
  EXPECT_EQ(asked, (std::vector<int>{2}));
  // With no conditions there is nothing to fail, and the row is accepted.
  EXPECT_TRUE(brolaj::RowAccepted({}, row(0, "")));
}

}  // namespace
