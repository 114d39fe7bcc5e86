// TerminalRestore: gives the terminal back as it was found however the program ends. It saves
// the terminal's settings and holds, ready made, the bytes that undo what the back end turned
// on; on SIGINT, SIGTERM, SIGHUP, SIGQUIT, a crash signal or exit() it writes them and puts
// the settings back with async-signal-safe calls only, then lets the signal end the program.
#pragma once

#include <string_view>

namespace term {

class TerminalRestore {
 public:
  // Saves the settings of terminal `fd` and installs the handlers (one object at a time).
  explicit TerminalRestore(int fd);
  // Puts the saved settings back and the previous handlers with them.
  ~TerminalRestore();
  TerminalRestore(const TerminalRestore&) = delete;
  TerminalRestore& operator=(const TerminalRestore&) = delete;

  // `undo` turns off what the back end turned on (mouse reports, cursor shape); `leave` leaves
  // the full-screen mode (attributes, cursor, keypad, alternate screen); `paletteReset` gives
  // the terminal its own colours back. Too long sequences are refused (false).
  bool SetSequences(std::string_view undo, std::string_view leave, std::string_view paletteReset);
  // Whether a restore must also reset the colours.
  void SetPaletteChanged(bool changed);
  // The normal way out, before the screen library leaves full-screen mode: writes `undo` and,
  // when the colours were changed, `paletteReset`.
  void Undo();

  // Writes every sequence and puts the saved settings back, once; async-signal-safe.
  static void RestoreNow() noexcept;
};

}  // namespace term
