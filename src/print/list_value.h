// The value behind one column of a list: the concrete list's variable that holds the current
// row's value, typed as the column's data type says (the alternatives stand in the order of
// ColumnType: text, byte, word, integer, long integer, six-byte real, extended). The engine
// reads it for every row and, for the real types, stores the rounded value back into it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/text/amount.h"
#include "print/column_value.h"

namespace brolaj {

using ListValue = std::variant<std::string*, uint8_t*, uint16_t*, int16_t*, int32_t*, Real48*, text::Amount*>;
static_assert(std::variant_size_v<ListValue> == std::variant_size_v<ColumnValue>);

inline ColumnType ListValueType(const ListValue& value) { return ColumnType(value.index()); }

// The variable's current value.
ColumnValue CurrentValue(const ListValue& value);

}  // namespace brolaj
