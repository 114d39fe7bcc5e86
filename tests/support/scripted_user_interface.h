// The user, scripted: tests queue the answers to the boxes that the code under test will
// show, and read back what was shown. A box shown after the answers ran out fails the test
// at once (it would wait forever for a real user).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ui/user_interface.h"

namespace testing_support {

struct ShownMessage {
  std::string text;  // CP437, as passed to the box
  uint16_t flags;
};

class ScriptedUserInterface : public brolaj::UserInterface {
 public:
  // Installs itself as the current interface; the destructor puts the previous one back.
  ScriptedUserInterface();
  ~ScriptedUserInterface() override;

  // Queues the answer (a command) to the next box.
  ScriptedUserInterface& Answer(uint16_t command);

  const std::vector<ShownMessage>& messages() const { return messages_; }
  const std::vector<std::string>& notices() const { return notices_; }
  int beeps() const { return beeps_; }
  int busyShown() const { return busyShown_; }
  bool busyVisible() const { return busyVisible_; }
  bool noticeVisible() const { return noticeVisible_; }
  bool shutDown() const { return shutDown_; }
  size_t answersLeft() const { return answers_.size(); }

  uint16_t ShowMessage(const std::string& text, uint16_t flags) override;
  void ShowNotice(const std::string& caption, const std::string& text) override;
  void HideNotice() override;
  void ShowBusy() override;
  void HideBusy() override;
  void Beep() override { ++beeps_; }
  void ShutDown() override { shutDown_ = true; }

 private:
  brolaj::UserInterface* previous_;
  std::deque<uint16_t> answers_;
  std::vector<ShownMessage> messages_;
  std::vector<std::string> notices_;  // "caption|text" of every notice shown
  int beeps_ = 0;
  int busyShown_ = 0;
  bool busyVisible_ = false;
  bool noticeVisible_ = false;
  bool shutDown_ = false;
};

}  // namespace testing_support
