/*
 * Copies a list variable's current value into a ColumnValue.
 */
#include "print/list_value.h"

namespace brolaj {

ColumnValue CurrentValue(const ListValue& value) {
  return std::visit([](const auto* v) { return ColumnValue(*v); }, value);
}

}  // namespace brolaj
