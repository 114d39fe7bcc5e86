/*
 * Plays the user for code under test: a test queues commands, and each box takes the oldest one as
 * its answer, while boxes and notices are logged and the visible state is kept for checking.
 */
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/message_box.h"

namespace testing_support {

ScriptedUserInterface::ScriptedUserInterface() : previous_(brolaj::SetUserInterface(this)) {}

// Puts back the interface found at construction, so overlapping instances must be destroyed in
// reverse order.
ScriptedUserInterface::~ScriptedUserInterface() { brolaj::SetUserInterface(previous_); }

ScriptedUserInterface& ScriptedUserInterface::Answer(uint16_t command) {
  answers_.push_back(command);
  return *this;
}

uint16_t ScriptedUserInterface::ShowMessage(const std::string& text, uint16_t flags) {
  // Logged before the queue is checked, so even an unanswered box shows up in messages().
  messages_.push_back({text, flags});
  if (answers_.empty()) {
    ADD_FAILURE() << "no scripted answer for the box: " << text;
    // Stop the code under test: a real user interface would wait here forever.
    throw std::runtime_error("script ran dry");
  }
  uint16_t answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void ScriptedUserInterface::ShowNotice(const std::string& caption, const std::string& text) {
  notices_.push_back(caption + "|" + text);
  noticeVisible_ = true;
}

void ScriptedUserInterface::HideNotice() { noticeVisible_ = false; }

void ScriptedUserInterface::ShowBusy() {
  ++busyShown_;
  busyVisible_ = true;
}

void ScriptedUserInterface::HideBusy() { busyVisible_ = false; }

}  // namespace testing_support
