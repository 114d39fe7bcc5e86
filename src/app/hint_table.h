// The status line's hint for the focused view, chosen by its help context: below 10000 from
// the suite's fixed table (contexts without a row have no hint), from 10000 up from the hints
// that windows register while the program runs (a report window registers its title).
#pragma once

#include <cstdint>
#include <string>

namespace brolaj {

// The context that never has a hint.
constexpr uint16_t kNoHintContext = 10000;

std::string Hint(uint16_t helpCtx);

// Registers `text` and returns the help context to give the window: 10001 for the first,
// then one more each time; an empty text gets kNoHintContext.
uint16_t RegisterHint(const std::string& text);
// The registered hint of `helpCtx`, or empty.
std::string FindHint(uint16_t helpCtx);

}  // namespace brolaj
