// Fuzz target: a column's filter text, as the user or another program typed it. The first
// byte chooses the text or the numeric rules, the rest is the filter. Parsing never fails;
// the kinds stay within the rules chosen, and the condition tests rows of either type.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "print/list_filter.h"

namespace {

bool IsTextKind(brolaj::FilterKind kind) {
  using enum brolaj::FilterKind;
  return kind == kContains || kind == kTextRange || kind == kOutsideTextRange || kind == kNotContains;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool isText = data[0] & 1;
  const std::string filter(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto condition = brolaj::ParseFilter(filter, isText);
  const bool blank = filter.find_first_not_of(' ') == std::string::npos;
  if (blank != !condition) std::abort();
  if (!condition) return 0;
  if (condition->Kind != brolaj::FilterKind::kNone && IsTextKind(condition->Kind) != isText) std::abort();
  std::vector<brolaj::FilterCondition> conditions = {*condition};
  conditions[0].Column = 1;
  for (const brolaj::ColumnValue& value :
       {brolaj::ColumnValue(filter), brolaj::ColumnValue(std::string()), brolaj::ColumnValue(text::Amount(-1e18L)),
        brolaj::ColumnValue(int32_t(123)), brolaj::ColumnValue(brolaj::Real48{0.5L})})
    brolaj::RowAccepted(conditions, [&](int) { return value; });
  return 0;
}
