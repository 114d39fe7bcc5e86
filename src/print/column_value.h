// The value of one column in the current row of a list, with its type. The alternatives stand
// in the order of ColumnType, so a value matches its column when value.index() equals the
// column's type. Every value converts exactly to an 80-bit real, as the filters compare them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/text/amount.h"

namespace brolaj {

// The data type behind a column, from the first character of its DataType: "s" text, "b"
// byte, "w" unsigned 16-bit, "i" signed 16-bit, "l" signed 32-bit, "r" 6-byte real, "e"
// 80-bit extended real.
enum class ColumnType : uint8_t { kText, kByte, kWord, kInteger, kLongInt, kReal, kExtended };

// None for a DataType that is empty or starts with another character.
std::optional<ColumnType> ColumnTypeOf(std::string_view dataType);

// A 6-byte real (Turbo Pascal's Real) held in a long double, which holds every such value
// exactly; the wrapper keeps the type apart from the 80-bit extended.
struct Real48 {
  long double value = 0;
  bool operator==(const Real48&) const = default;
};

using ColumnValue = std::variant<std::string, uint8_t, uint16_t, int16_t, int32_t, Real48, text::Amount>;

static_assert(std::is_same_v<std::variant_alternative_t<size_t(ColumnType::kReal), ColumnValue>, Real48>);
static_assert(std::is_same_v<std::variant_alternative_t<size_t(ColumnType::kExtended), ColumnValue>, text::Amount>);

inline bool Matches(const ColumnValue& value, ColumnType type) { return value.index() == size_t(type); }

// The numeric value as an 80-bit real; none for text.
std::optional<text::Amount> NumericValue(const ColumnValue& value);

}  // namespace brolaj
