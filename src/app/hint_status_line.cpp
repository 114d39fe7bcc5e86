/*
 * Joins the toolkit's status line to the hint table.
 */
#include "app/hint_status_line.h"

#include <utility>

#include "app/hint_table.h"
#include "app/memory_view.h"

namespace brolaj {

HintStatusLine::HintStatusLine(const tv::TRect& bounds, std::vector<tv::TStatusDef> defs)
    : tv::TStatusLine(bounds, std::move(defs)) {
  rightMargin = kMemoryRightMargin;
}

// Without the qualifier this method would call itself without end.
std::string HintStatusLine::Hint(uint16_t helpCtx) { return brolaj::Hint(helpCtx); }

}  // namespace brolaj
