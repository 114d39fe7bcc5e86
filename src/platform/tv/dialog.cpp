/*
 * Turns Esc and Enter into cmCancel and cmDefault, and ends a modal run on the four closing
 * commands. TWindow handles each event first, so only keys left over are translated. The cmCancel
 * made from Esc is posted as a new event and reaches the modal check as a command.
 */
#include "platform/tv/dialog.h"

#include <utility>
#include <vector>

#include "platform/tv/app_palette.h"

namespace tv {

TDialog::TDialog(const TRect& bounds, std::string title)
    : TWindow(bounds, std::move(title), wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
  palette = dpGrayDialog;
}

const TPalette* TDialog::GetPalette() const {
  static const TPalette gray = [] {
    std::vector<uint8_t> entries;
    // Entry n maps to kDialogEntries + n - 1, so entry 16 becomes kDialogEntries + 15.
    for (uint8_t i = 0; i < 32; ++i) entries.push_back(uint8_t(kDialogEntries + i));
    return TPalette(entries);
  }();
  return &gray;
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbEsc) {
      PutEvent(TEvent::Command(cmCancel));
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kbEnter) {
      PutEvent(TEvent::Broadcast(cmDefault));
      ClearEvent(event);
    }
  } else if (event.what == evCommand) {
    switch (event.message.command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        if (state & sfModal) {
          EndModal(event.message.command);
          ClearEvent(event);
        }
        break;
      default: break;
    }
  }
}

// Cancelling skips the window's own check, so that check cannot keep the dialog open.
bool TDialog::Valid(uint16_t command) { return command == cmCancel || TWindow::Valid(command); }

}  // namespace tv
