// HintStatusLine: the module's status line, which shows right of its keys the hint of the
// focused view's help context from the suite's hint table and the registered hints. Its
// keys and hint end before the free-memory figure at its right end.
#pragma once

#include <string>
#include <vector>

#include "platform/tv/status_line.h"

namespace brolaj {

class HintStatusLine : public tv::TStatusLine {
 public:
  HintStatusLine(const tv::TRect& bounds, std::vector<tv::TStatusDef> defs);
  std::string Hint(uint16_t helpCtx) override;
};

}  // namespace brolaj
