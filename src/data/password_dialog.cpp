/*
 * Collects a password in typed_ while the screen shows only a random mask of the same length.
 * HandleEvent edits the text and has the mask redrawn before the base dialog gets what is left of
 * the event. AskPassword runs the box modally and copies the text out before the dialog, whose
 * destructor passes its buffer to ForgetSecret, is destroyed.
 */
#include "data/password_dialog.h"

#include <memory>

#include "data/access_check.h"
#include "platform/tv/button.h"
#include "platform/tv/commands.h"
#include "platform/tv/desktop.h"
#include "platform/tv/keys.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"
#include "ui/message_box.h"

namespace brolaj {

namespace {

// Tied to PromptText: its lines start at row 1, so the rules fall on rows 2, 5 and 7, and row 6 is
// the blank line between the last two. Changing the prompt's lines means moving this row.
constexpr int kMaskRow = 6;
// The range is one run of character codes, so it also takes in the signs between digits and
// letters, such as ":" and "@".
constexpr uint8_t kFirstTypable = '0';
constexpr uint8_t kLastTypable = 'z';
constexpr uint8_t kBackspace = 8;

// Eight lines, each ended by a carriage return; 0x03 centres a line, 0xC4 is the rule's
// character.
std::string PromptText() {
  const std::string rule = "\x03" + std::string(24, '\xC4');
  return "\r" + rule + "\r\x03Parola de acces:\r\r" + rule + "\r\r" + rule + "\r\r";
}

}  // namespace

PasswordDialog::PasswordDialog() : tv::TDialog(tv::TRect(0, 0, 40, 14), "PAROLA") {
  options |= tv::ofCentered;
  Insert(std::make_unique<tv::TStaticText>(tv::TRect(1, 1, size.x - 1, size.y - 4), PromptText()));
  mask_ = Insert(std::make_unique<tv::TStaticText>(tv::TRect(3, kMaskRow, size.x - 2, kMaskRow + 1), ""));
  Insert(std::make_unique<tv::TButton>(tv::TRect(15, 10, 25, 12), "OK", cmOK, tv::bfDefault));
}

PasswordDialog::~PasswordDialog() { ForgetSecret(typed_); }

void PasswordDialog::HandleEvent(tv::TEvent& event) {
  if ((event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEsc) ||
      (event.what == tv::evCommand && event.message.command == tv::cmClose))
    event = tv::TEvent::Command(cmCancel);
  // Esc is already a command here and skips this block. Enter and Tab have codes below a space, so
  // they are not cleared and still reach the base dialog.
  if (event.what == tv::evKeyDown) {
    const uint8_t c = event.keyDown.CharCode();
    const bool typed = c >= kFirstTypable && c <= kLastTypable;
    if (typed) typed_ += char(c);
    if (c == kBackspace && !typed_.empty()) typed_.pop_back();
    RedrawMask();
    // Every other character is dropped too: a space would press the focused "OK" button.
    if (c == kBackspace || c >= ' ') ClearEvent(event);
  }
  tv::TDialog::HandleEvent(event);
}

// The leading 0x03 only centres the line: three typed characters give it and three random codes.
void PasswordDialog::RedrawMask() {
  std::uniform_int_distribution<int> code(0xE0, 0xEF);
  std::string mask = "\x03";
  for (size_t i = 0; i < typed_.size(); ++i) mask += char(code(random_));
  mask_->SetText(mask);
}

std::string AskPassword() {
  if (!tv::TProgram::deskTop) return "?";
  auto dialog = std::make_unique<PasswordDialog>();
  if (tv::TProgram::deskTop->ExecView(dialog.get()) != cmOK) return "?";
  return dialog->Typed();
}

}  // namespace brolaj
