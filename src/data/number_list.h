// Number lists of the suite's settings: items separated by commas, each a whole decimal
// number from 0 to 255 or a range "a..b" with a smaller than b; spaces are ignored.
// "0..6,8" and "0, 3, 6, 7" are lists; "", "5..3", "1,,2" and "256" are not.
#pragma once

#include <string_view>

namespace brolaj {

// True when `text` is a number list with at least one item.
bool ParseNumberList(std::string_view text);

}  // namespace brolaj
