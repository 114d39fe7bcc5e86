/*
 * Maps a column's data type to its enum and gives a row's value as a number. Type codes are lower
 * case and only the first character counts, so "i" and "integer" give the same type while "I"
 * gives none.
 */
#include "print/column_value.h"

namespace brolaj {

std::optional<ColumnType> ColumnTypeOf(std::string_view dataType) {
  if (dataType.empty()) return std::nullopt;
  switch (dataType[0]) {
    case 's': return ColumnType::kText;
    case 'b': return ColumnType::kByte;
    case 'w': return ColumnType::kWord;
    case 'i': return ColumnType::kInteger;
    case 'l': return ColumnType::kLongInt;
    case 'r': return ColumnType::kReal;
    case 'e': return ColumnType::kExtended;
    default: return std::nullopt;
  }
}

std::optional<text::Amount> NumericValue(const ColumnValue& value) {
  return std::visit(
      [](const auto& v) -> std::optional<text::Amount> {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, Real48>) {
          // Real48 is a struct, so its long double is taken out instead of converted.
          return v.value;
        } else {
          return text::Amount(v);
        }
      },
      value);
}

}  // namespace brolaj
