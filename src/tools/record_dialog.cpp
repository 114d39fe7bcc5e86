/*
 * Filters events before the base dialog sees them: closing requests become cmCancel, commands are
 * checked, and an accepted cmOK stores the record.
 */
#include "tools/record_dialog.h"

#include <memory>

#include "platform/tv/button.h"

namespace brolaj {

void RecordDialog::InsertOkCancel() {
  const int32_t row = size.y - 3;
  const int32_t middle = size.x / 2;
  Insert(std::make_unique<tv::TButton>(tv::TRect(middle - 12, row, middle - 2, row + 2), "O~K~", tv::cmOK,
                                       tv::bfDefault));
  Insert(std::make_unique<tv::TButton>(tv::TRect(middle + 2, row, middle + 12, row + 2), "Cancel", tv::cmCancel,
                                       tv::bfNormal));
}

void RecordDialog::HandleEvent(tv::TEvent& event) {
  if ((event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEsc) ||
      (event.what == tv::evCommand && event.message.command == tv::cmClose)) {
    // Rewritten before the check below, so Esc can leave a dialog whose fields are not valid.
    event = tv::TEvent::Command(tv::cmCancel);
  }
  if (event.what == tv::evCommand) {
    if (event.message.command != tv::cmCancel && !Valid(tv::cmOK)) {
      ClearEvent(event);
      return;
    }
    // Accept must precede the base handler, which ends a modal dialog on cmOK.
    if (event.message.command == tv::cmOK) Accept();
  }
  tv::TDialog::HandleEvent(event);
}

}  // namespace brolaj
