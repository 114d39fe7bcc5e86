/*
 * Checks a paste before the base class performs it: the text's length plus the clipboard's is held
 * against the limit, and a paste that fits goes on to NumInputLine like any other event.
 */
#include "tools/path_input_line.h"

#include <string>

#include "tools/tape_view.h"
#include "ui/clipboard.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace brolaj {

PathInputLine::PathInputLine(const tv::TRect& bounds, int32_t maxLen) : NumInputLine(bounds, maxLen, kTextFormat) {
  options |= ofPathLine;
}

bool PathInputLine::IsPaste(const tv::TEvent& event) const {
  if (event.what == tv::evKeyDown) return event.keyDown.keyCode == tv::kbShiftIns;
  if (event.what == tv::evCommand || (event.what == tv::evBroadcast && (state & tv::sfFocused)))
    return event.message.command == cmPasteNumber;
  return false;
}

void PathInputLine::HandleEvent(tv::TEvent& event) {
  // With a limit of 10, 6 characters in the line and 5 on the clipboard make 11 and are refused;
  // exactly 10 passes.
  if (IsPaste(event) && Text().size() + ClipboardText().size() > size_t(MaxLen())) {
    ClearEvent(event);
    CurrentUserInterface().Beep();
    MessageBox("Textul din clipboard nu incape in rubrica:\r" + std::to_string(Text().size() + ClipboardText().size()) +
                   " caractere, rubrica tine cel mult " + std::to_string(MaxLen()) + ".\rNu a fost lipit.",
               mfWarning | mfOKButton);
    return;
  }
  NumInputLine::HandleEvent(event);
}

}  // namespace brolaj
