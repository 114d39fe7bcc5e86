// The value behind one column of a list: the concrete list's variable that holds the current
// row's value, typed as the column's data type says ("s" text, "b" byte, "w" unsigned 16-bit,
// "i" signed 16-bit, "l" signed 32-bit, "r" six-byte real, "e" 80-bit extended). The engine
// reads it for every row and, for the real types, stores the rounded value back into it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/text/amount.h"

namespace brolaj {

// A six-byte real variable: holds only values that a six-byte real can take.
struct SixByteReal {
  long double value = 0;
};

using ListValue = std::variant<std::string*, uint8_t*, uint16_t*, int16_t*, int32_t*, SixByteReal*, text::Amount*>;

// The data type letter that a value of this kind serves: 's', 'b', 'w', 'i', 'l', 'r', 'e'.
char ListValueType(const ListValue& value);

}  // namespace brolaj
