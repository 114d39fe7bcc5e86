/*
 * Turns the filter text of a column into a FilterCondition and tests rows against such conditions.
 * ParseFilter trims the text and hands it to the text or the numeric rules; the caller then sets
 * Column, by which RowAccepted asks for the value to test. Text that fits no rule becomes kNone,
 * which passes each row, so a mistyped filter hides nothing.
 */
#include "print/list_filter.h"

#include "platform/text/number_text.h"

namespace brolaj {
namespace {

// Kept as text because a missing bound takes the same way through ParseAmount as a typed one:
// "5.." becomes Low 5 and High 10^18.
constexpr std::string_view kLowestBound = "-1000000000000000000";
constexpr std::string_view kHighestBound = "1000000000000000000";

std::string_view TrimSpaces(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string WithoutSpaces(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

FilterCondition Condition(FilterKind kind) {
  FilterCondition c;
  c.Kind = kind;
  return c;
}

// Needs a non-empty filter, as filter[0] is read at once. The order of the tests matters: "$a..b"
// looks for the text "a..b", and "#a..b" must be taken as a range before a lone '#' is taken as
// "does not contain".
FilterCondition TextCondition(std::string_view filter) {
  if (filter[0] == '$') {
    FilterCondition c = Condition(FilterKind::kContains);
    c.Text1 = TrimSpaces(filter.substr(1));
    if (c.Text1.empty()) c.Kind = FilterKind::kNone;
    return c;
  }
  if (filter.find("..") != std::string_view::npos) {
    const bool outside = filter[0] == '#';
    if (outside) filter.remove_prefix(1);
    // Searched again because dropping '#' moves the dots: "#AB..CD" has them at 3, "AB..CD" at 2.
    // The first pair splits the text, and spaces beside it stay in the bounds.
    const size_t dots = filter.find("..");
    FilterCondition c = Condition(outside ? FilterKind::kOutsideTextRange : FilterKind::kTextRange);
    c.Text1 = filter.substr(0, dots);
    c.Text2 = filter.substr(dots + 2);
    if (c.Text2.empty()) c.Text2 = "\xFF";
    return c;
  }
  if (filter[0] == '#') {
    FilterCondition c = Condition(FilterKind::kNotContains);
    c.Text1 = TrimSpaces(filter.substr(1));
    if (c.Text1.empty()) c.Kind = FilterKind::kNone;
    return c;
  }
  return Condition(FilterKind::kNone);
}

FilterCondition NumericCondition(std::string_view filter) {
  if (filter.find("..") != std::string_view::npos) {
    const bool outside = filter[0] == '#';
    if (outside) filter.remove_prefix(1);
    const size_t dots = filter.find("..");
    std::string_view low = filter.substr(0, dots), high = filter.substr(dots + 2);
    if (low.empty()) low = kLowestBound;
    if (high.empty()) high = kHighestBound;
    const auto lowValue = text::ParseAmount(low), highValue = text::ParseAmount(high);
    if (!lowValue || !highValue) return Condition(FilterKind::kNone);
    FilterCondition c = Condition(outside ? FilterKind::kOutsideRange : FilterKind::kRange);
    c.Low = *lowValue;
    c.High = *highValue;
    return c;
  }
  FilterKind kind;
  switch (filter[0]) {
    case '#': kind = FilterKind::kNotEqual; break;
    case '=': kind = FilterKind::kEqual; break;
    case '<': kind = FilterKind::kLess; break;
    case '>': kind = FilterKind::kGreater; break;
    default: return Condition(FilterKind::kNone);
  }
  // Spaces inside the number go too, so "> 1 500" compares with 1500. Range bounds do not pass
  // through here and reach ParseAmount as typed.
  const std::string number = WithoutSpaces(filter.substr(1));
  const auto value = number.empty() ? std::nullopt : text::ParseAmount(number);
  if (!value) return Condition(FilterKind::kNone);
  FilterCondition c = Condition(kind);
  c.Low = *value;
  return c;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool Passes(const FilterCondition& c, const ColumnValue& value) {
  if (c.Kind == FilterKind::kNone) return true;
  // The value's own type decides which kinds apply; a kind of the other sort falls to default and
  // passes.
  if (const auto* text = std::get_if<std::string>(&value)) {
    switch (c.Kind) {
      case FilterKind::kContains: return Contains(*text, c.Text1);
      case FilterKind::kNotContains: return !Contains(*text, c.Text1);
      case FilterKind::kTextRange: return c.Text1 <= *text && *text <= c.Text2;
      case FilterKind::kOutsideTextRange: return *text < c.Text1 || *text > c.Text2;
      default: return true;
    }
  }
  // Only values that are not text get here; the dereference relies on NumericValue giving a number
  // for them.
  const text::Amount v = *NumericValue(value);
  switch (c.Kind) {
    case FilterKind::kNotEqual: return v != c.Low;
    case FilterKind::kEqual: return v == c.Low;
    case FilterKind::kLess: return v < c.Low;
    case FilterKind::kGreater: return v > c.Low;
    case FilterKind::kRange: return c.Low <= v && v <= c.High;
    case FilterKind::kOutsideRange: return v < c.Low || v > c.High;
    default: return true;
  }
}

}  // namespace

std::optional<FilterCondition> ParseFilter(std::string_view filter, bool isText) {
  filter = TrimSpaces(filter);
  if (filter.empty()) return std::nullopt;
  return isText ? TextCondition(filter) : NumericCondition(filter);
}

bool RowAccepted(const std::vector<FilterCondition>& conditions, const RowValues& row) {
  // The value is fetched before Passes looks at the kind, so even a kNone condition needs a valid
  // Column. With no conditions the row is accepted.
  for (const auto& condition : conditions)
    if (!Passes(condition, row(condition.Column))) return false;
  return true;
}

}  // namespace brolaj
