/*
 * Sends each message to the installed interface, or to a standard-error one when none is
 * installed. MessageBox looks the interface up on each call, so SetUserInterface takes effect from
 * the next message.
 */
#include "ui/user_interface.h"

#include <cstdio>

#include "platform/text/cp437.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

StderrUserInterface& DefaultInterface() {
  // Built on first use, so a message can be shown even during static initialisation.
  static StderrUserInterface ui;
  return ui;
}

// Not owned: an installed interface must stay alive until another replaces it.
UserInterface* current = nullptr;

// The text as lines of plain UTF-8: carriage returns become line ends, centring marks go.
std::string PlainText(const std::string& cp437) {
  std::string out;
  bool lineStart = true;
  for (char c : cp437) {
    if (c == '\r') {
      out += '\n';
      lineStart = true;
    } else if (c == '\x03' && lineStart) {
      // Only the first mark of a line goes; a later 0x03 is converted like other characters.
      lineStart = false;
    } else {
      text::AppendUtf8(out, text::Cp437ToUnicode(static_cast<uint8_t>(c)));
      lineStart = false;
    }
  }
  return out;
}

}  // namespace

UserInterface& CurrentUserInterface() { return current ? *current : DefaultInterface(); }

UserInterface* SetUserInterface(UserInterface* ui) {
  UserInterface* previous = current;
  current = ui;
  return previous;
}

uint16_t StderrUserInterface::ShowMessage(const std::string& text, uint16_t flags) {
  std::fprintf(stderr, "%s: %s\n", MessageTitle(flags), PlainText(text).c_str());
  // Bits 0x0100 to 0x1000 select these in order: 0x0400 alone answers cmOK, while 0x0300 counts
  // two buttons and answers cmCancel, as does no button at all.
  static constexpr uint16_t kButtons[] = {cmYes, cmNo, cmOK, cmCancel, cmYes};
  int buttons = 0;
  uint16_t only = cmCancel;
  for (int i = 0; i < 5; ++i)
    if (flags & (0x0100 << i)) ++buttons, only = kButtons[i];
  if (buttons == 1) return only;
  return cmCancel;
}

const char* MessageTitle(uint16_t flags) {
  static const char* const kTitles[] = {"Atentie", "Eroare", "Informatie", "Confirma"};
  return kTitles[flags & 3];
}

uint16_t MessageBox(const std::string& text, uint16_t flags) {
  return CurrentUserInterface().ShowMessage(text, flags);
}

}  // namespace brolaj
