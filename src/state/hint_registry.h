// The status-line hints that windows register while the program runs (a report window
// registers its title), each under a help context of its own from 10001 up. The status line
// shows the hint of the focused view's context.
#pragma once

#include <cstdint>
#include <string>

namespace brolaj {

// The context that never has a hint.
constexpr uint16_t kNoHintContext = 10000;

// Registers `text` and returns the help context to give the window: 10001 for the first,
// then one more each time; an empty text gets kNoHintContext.
uint16_t RegisterHint(const std::string& text);
// The registered hint of `helpCtx`, or empty.
std::string FindHint(uint16_t helpCtx);

}  // namespace brolaj
