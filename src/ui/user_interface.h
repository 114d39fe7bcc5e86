// The one seam between the module and its user: messages, questions, notices, the busy
// indicator, the bell, and the shutdown of the screen before the program ends. The module
// shows it with dialogs, the command-line balance with standard error, tests with a script.
// Texts are CP437; a carriage return ends a line and 0x03 at a line's start centres it.
#pragma once

#include <cstdint>
#include <string>

namespace brolaj {

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // A message box with the flags of message_box.h; returns the command of the answer.
  virtual uint16_t ShowMessage(const std::string& text, uint16_t flags) = 0;
  // The notice window shown while a file is read or written; at most one at a time.
  virtual void ShowNotice(const std::string& caption, const std::string& text) = 0;
  virtual void HideNotice() = 0;
  // The busy indicator shown while the module waits for a shared file.
  virtual void ShowBusy() = 0;
  virtual void HideBusy() = 0;
  // The bell characters of the suite's error signals.
  virtual void Beep() = 0;
  // Releases the screen, events and memory of the user interface before the program ends.
  virtual void ShutDown() = 0;
};

// The interface in use. Until one is installed, messages go to standard error.
UserInterface& CurrentUserInterface();
// Installs `ui` (not owned) and returns the one it replaces; nullptr restores the default.
UserInterface* SetUserInterface(UserInterface* ui);

// The standard-error form, for the command-line programs: every message is written as text,
// a one-button box answers with its button, a question (nobody to answer it) with cmCancel,
// and nothing rings.
class StderrUserInterface : public UserInterface {
 public:
  uint16_t ShowMessage(const std::string& text, uint16_t flags) override;
  void ShowNotice(const std::string&, const std::string&) override {}
  void HideNotice() override {}
  void ShowBusy() override {}
  void HideBusy() override {}
  void Beep() override {}
  void ShutDown() override {}
};

}  // namespace brolaj
