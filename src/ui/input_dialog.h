// The module's one-line questions: a labelled input line (the suite's line, in text mode)
// with "O~K~" and "Cancel", and a history button when the label starts with the history
// mark "@". A right click acts as Enter. The box is as wide as its label and limit ask,
// within the screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/dialog.h"
#include "platform/tv/geometry.h"

namespace brolaj {

// A label that starts with this asks for a history button; `extra` is then its history id.
constexpr char kHistoryMark = '@';

class InputDialog : public tv::TDialog {
 public:
  using tv::TDialog::TDialog;
  // A right click is Enter (it presses "O~K~"); then the dialog's handling.
  void HandleEvent(tv::TEvent& event) override;
};

// Asks for `value` (CP437, at most `limit` characters) in a box of `bounds` (the desktop's
// coordinates), run modally on the desktop. `extra` is the box's help context, or the
// history id when `label` starts with the history mark (the help context is then 0).
// Returns cmOK with `value` replaced by the text typed, or cmCancel with `value` untouched
// (also when no desktop exists).
uint16_t InputBoxRect(const tv::TRect& bounds, const std::string& title, const std::string& label,
                      std::string& value, uint8_t limit, uint16_t extra);

// The box for `label` and `limit`: the label's visible length (the mark counted) + limit + 6
// columns, 3 more with the mark, at least 30 and at most the desktop's width; 7 rows; centred
// on the desktop's size.
tv::TRect InputBoxBounds(const std::string& label, uint8_t limit);

// InputBoxRect in InputBoxBounds.
uint16_t InputBox(const std::string& title, const std::string& label, std::string& value, uint8_t limit,
                  uint16_t extra);

}  // namespace brolaj
