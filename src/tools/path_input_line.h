// PathInputLine: the suite's text line for a file or directory name. It pastes as the
// suite's line does (Shift+Ins or cmPasteNumber inserts the clipboard at the cursor), except
// that a paste which would not fit is refused with a beep and a message: cutting it would
// leave the name of another file or directory in the line. It keeps "+ - * /" while the
// tape is open (ofPathLine).
#pragma once

#include "ui/num_input_line.h"

namespace brolaj {

class PathInputLine : public NumInputLine {
 public:
  PathInputLine(const tv::TRect& bounds, int32_t maxLen);

  void HandleEvent(tv::TEvent& event) override;

 private:
  bool IsPaste(const tv::TEvent& event) const;
};

}  // namespace brolaj
