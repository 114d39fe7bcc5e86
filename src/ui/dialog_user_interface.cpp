/*
 * Forwards user-interface calls to the dialog message box, the desktop notices and the
 * application's back end. The object's own slot holds the wait notice, whereas the busy indicator
 * is shared by the whole process.
 */
#include "ui/dialog_user_interface.h"

#include <utility>

#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "ui/message_dialog.h"

namespace brolaj {

DialogUserInterface::DialogUserInterface(std::function<void()> shutDown) : shutDown_(std::move(shutDown)) {}

DialogUserInterface::~DialogUserInterface() { notice_.Hide(); }

uint16_t DialogUserInterface::ShowMessage(const std::string& text, uint16_t flags) {
  return DialogMessageBox(text, flags);
}

void DialogUserInterface::ShowNotice(const std::string& caption, const std::string& text) {
  if (tv::TProgram::deskTop) notice_.Show(ShowWaitNotice(caption, text), *tv::TProgram::deskTop);
}

void DialogUserInterface::HideNotice() { notice_.Hide(); }

// The qualification is needed: an unqualified call would find this method and recurse.
void DialogUserInterface::ShowBusy() { brolaj::ShowBusy(); }

void DialogUserInterface::HideBusy() { brolaj::HideBusy(); }

void DialogUserInterface::Beep() {
  if (tv::TProgram::application) tv::TProgram::application->BackEnd().Beep();
}

void DialogUserInterface::ShutDown() {
  notice_.Hide();
  brolaj::HideBusy();
  // The callback is taken out of the member before it runs, so a second or nested ShutDown finds
  // it empty.
  if (auto shutDown = std::exchange(shutDown_, {})) shutDown();
}

}  // namespace brolaj
