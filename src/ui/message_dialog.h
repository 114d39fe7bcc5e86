// The module's message boxes as dialogs: a title chosen by the flags, the text in a fixed
// area, up to five buttons centred on the bottom row, a right click that acts as Enter, a
// one-button box that closes itself when the suite asks for it, and the sounds they make.
// brolaj::MessageBox (message_box.h) reaches these through the user-interface seam.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/dialog.h"
#include "platform/tv/geometry.h"

namespace brolaj {

// The suite setting that lets one-button message boxes close themselves at the next tick of
// SecondsCounter. Read at start-up with the accounting constants; off until then.
extern bool AutoCloseMessages;

// Where the boxes' sounds go: the suite's sound signals and the speaker. The sound signals
// install their own; until then nothing sounds and the list of signals is empty.
class MessageSounds {
 public:
  virtual ~MessageSounds() = default;
  // For each signal of the list, in order: whether it may sound for a message box.
  virtual std::vector<bool> Eligibility() const = 0;
  // Plays signal number `index` (1-based) of the list; an index beyond its end plays nothing.
  virtual void PlaySignal(uint8_t index) = 0;
  // The speaker sounds `hz` for `ms` milliseconds, then stops.
  virtual void Tone(uint16_t hz, uint16_t ms) = 0;
};

// The sounds in use; a silent one until another is installed.
MessageSounds& CurrentMessageSounds();
// Installs `sounds` (not owned) and returns the one it replaces; nullptr restores the silent one.
MessageSounds* SetMessageSounds(MessageSounds* sounds);

// No signal: the value of SoundIndex that plays nothing.
constexpr uint8_t kNoSound = 255;

// The 1-based position in the whole list of the k-th eligible signal (k counted from 1);
// kNoSound when there is no such signal or the position does not fit a byte.
uint8_t SoundIndexFor(const std::vector<bool>& eligibility, int32_t k);

// Turns a press of the right mouse button into the Enter key, so that it presses the
// focused (or default) button of a modal box wherever the click is.
void RightClickAsEnter(tv::TEvent& event);

class MessageDialog : public tv::TDialog {
 public:
  // The title is cut to 80 characters; the help context is 0.
  MessageDialog(const tv::TRect& bounds, const std::string& title);

  // A right click is Enter; an idle event after Deadline is Enter with three tones; then the
  // dialog's handling; the first event handled also plays the box's sound signal.
  void HandleEvent(tv::TEvent& event) override;

  bool Played = false;           // the sound signal has been started
  uint8_t SoundIndex = kNoSound;  // 1-based in the sound-signal list; kNoSound plays nothing
  int32_t Deadline = 2147483647;  // SecondsCounter after which the box closes; the largest: never
};

// Shows `text` (CP437; \r ends a line, 0x03 at a line's start centres it) in a box of
// `bounds`, in the application's coordinates, run modally by the application. Returns the
// command of the button pressed, cmCancel for Esc and the close icon (and when no
// application runs).
uint16_t MessageBoxRect(const tv::TRect& bounds, const std::string& text, uint16_t flags);

// The box for `text`: 40 columns and the text's rows as they wrap in its 35-column text area
// + 6 rows, centred on the desktop's size. A text too long for the desktop's height widens
// the box (up to the desktop's width) and gives up the blank row under the text.
tv::TRect MessageBoxBounds(const std::string& text);

// MessageBoxRect in MessageBoxBounds: what the module's MessageBox shows.
uint16_t DialogMessageBox(const std::string& text, uint16_t flags);

}  // namespace brolaj
