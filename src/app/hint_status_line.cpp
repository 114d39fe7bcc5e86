/*
 * Supplies the status line's hint by a lookup in the hint table.
 */
#include "app/hint_status_line.h"

#include "app/hint_table.h"

namespace brolaj {

// Unqualified, Hint would name this method and recurse.
std::string HintStatusLine::Hint(uint16_t helpCtx) { return brolaj::Hint(helpCtx); }

}  // namespace brolaj
