// The status line's hint for the focused view, chosen by its help context: below 10000 from
// the suite's fixed table (contexts without a row have no hint), from 10000 up from the hints
// that windows register while the program runs (a report window registers its title).
#pragma once

#include <cstdint>
#include <string>

#include "state/hint_registry.h"

namespace brolaj {

std::string Hint(uint16_t helpCtx);

}  // namespace brolaj
