/*
 * Reads the variable behind a column; an ExactAmount gives its 80-bit value, and its units are not
 * consulted.
 */
#include "print/list_value.h"

namespace brolaj {

ColumnValue CurrentValue(const ListValue& value) {
  return std::visit(
      [](const auto* v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, ExactAmount>) {
          return ColumnValue(v->value);
        } else {
          return ColumnValue(*v);
        }
      },
      value);
}

}  // namespace brolaj
