// HintStatusLine: the module's status line, which shows right of its keys the hint of the
// focused view's help context from the suite's hint table and the registered hints.
#pragma once

#include <string>

#include "platform/tv/status_line.h"

namespace brolaj {

class HintStatusLine : public tv::TStatusLine {
 public:
  using tv::TStatusLine::TStatusLine;
  std::string Hint(uint16_t helpCtx) override;
};

}  // namespace brolaj
