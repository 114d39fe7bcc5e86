// The password box of the access check: "PAROLA", 40 x 14, centred, with "Parola de acces:"
// between rules, a mask line and an "OK" button. It never shows what is typed: every typed
// character is drawn as a random character from 0xE0 to 0xEF, chosen afresh after each key.
#pragma once

#include <random>
#include <string>

#include "platform/tv/dialog.h"

namespace tv {
class TStaticText;
}

namespace brolaj {

class PasswordDialog : public tv::TDialog {
 public:
  PasswordDialog();
  ~PasswordDialog() override;

  // Esc and cmClose become cmCancel; "0" to "z" are typed, Backspace removes the last
  // character, other characters (a space too) are dropped; the mask is drawn again after
  // every key. Then the dialog's handling (Enter presses "OK").
  void HandleEvent(tv::TEvent& event) override;

  const std::string& Typed() const { return typed_; }

 private:
  void RedrawMask();

  tv::TStaticText* mask_;
  std::string typed_;
  std::minstd_rand random_{std::random_device{}()};
};

// Runs the password box modally on the desktop: the text typed when it ends with "OK",
// otherwise (Esc, the close icon, no desktop) "?".
std::string AskPassword();

}  // namespace brolaj
