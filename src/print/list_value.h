// The value behind one column of a list: the concrete list's variable that holds the current
// row's value, typed as the column's data type says (the alternatives stand in the order of
// ColumnType: text, byte, word, integer, long integer, six-byte real, extended; an extended
// column may instead take an ExactAmount). The engine reads it for every row and, for the
// real types, stores the rounded value back into it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/text/amount.h"
#include "print/column_value.h"
#include "print/scaled_amount.h"

namespace brolaj {

// An extended amount that the concrete list holds exactly in units of the list's last decimal
// (12.34 at 2 decimals is 1234), as an exact sum of rounded amounts: the engine shows and adds
// these units as they stand, with no 80-bit step between them and the text. `value` is the
// same amount as an 80-bit real (the nearest one), which the filters compare. Without units
// (a figure beyond the exact range) the engine takes `value` as it takes an extended variable.
struct ExactAmount {
  std::optional<Scaled> units;
  text::Amount value = 0;
};

using ListValue =
    std::variant<std::string*, uint8_t*, uint16_t*, int16_t*, int32_t*, Real48*, text::Amount*, ExactAmount*>;
static_assert(std::variant_size_v<ListValue> == std::variant_size_v<ColumnValue> + 1);

inline ColumnType ListValueType(const ListValue& value) {
  return std::holds_alternative<ExactAmount*>(value) ? ColumnType::kExtended : ColumnType(value.index());
}

// The variable's current value.
ColumnValue CurrentValue(const ListValue& value);

}  // namespace brolaj
