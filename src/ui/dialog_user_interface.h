// The user-interface seam as the module shows it on screen: messages in dialog message
// boxes, the file notice as a wait notice on the desktop, the busy indicator, the terminal's
// bell, and a shutdown that the application shell supplies.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/desktop_notices.h"
#include "ui/user_interface.h"

namespace brolaj {

class DialogUserInterface : public UserInterface {
 public:
  // `shutDown` ends the application's screen and events; it runs once, at ShutDown.
  explicit DialogUserInterface(std::function<void()> shutDown = {});
  // Disposes of a notice still shown.
  ~DialogUserInterface() override;

  uint16_t ShowMessage(const std::string& text, uint16_t flags) override;
  // The wait notice on the desktop, in place of the one shown before.
  void ShowNotice(const std::string& caption, const std::string& text) override;
  void HideNotice() override;
  void ShowBusy() override;
  void HideBusy() override;
  // The back end's bell (nothing when no application runs).
  void Beep() override;
  // Takes the notice and the busy indicator away, then runs the shell's shutdown.
  void ShutDown() override;

 private:
  std::function<void()> shutDown_;
  NoticeSlot notice_;
};

}  // namespace brolaj
