// TerminalInput: turns what ncursesw's get_wch returns, one token at a time, into key, mouse
// and resize events. An ESC followed at once by a key is Alt with that key; an ESC alone is
// Esc. Sequences that ncursesw left undecoded (xterm mouse reports, keys that terminfo does
// not list, anything unknown) are read to their end here and never typed as text; a sequence
// cut short ends after the short wait for its next byte. Pure: the tokens come from a source.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/term/input_event.h"
#include "platform/term/terminal_keys.h"

namespace term {

// One result of get_wch: a character, a key code with its keyname, or a new screen size.
struct TerminalToken {
  enum class Kind : uint8_t { Char, Key, Resize };
  Kind kind = Kind::Char;
  char32_t ch = 0;
  std::string name;

  static TerminalToken Char(char32_t ch) { return {Kind::Char, ch, {}}; }
  static TerminalToken Key(std::string name) { return {Kind::Key, 0, std::move(name)}; }
  static TerminalToken Resize() { return {Kind::Resize, 0, {}}; }
};

class TerminalInput {
 public:
  // The next token, waiting at most the given milliseconds (0: only what has arrived).
  using Source = std::function<std::optional<TerminalToken>(int32_t timeoutMs)>;

  // `sequenceWaitMs` is how long a sequence cut short is waited for.
  TerminalInput(Source source, FunctionKeyLayout layout, int32_t sequenceWaitMs);

  // The next event, waiting at most `timeoutMs` for input to start. None when nothing came,
  // or when what came makes no event (an unknown sequence, a character without a CP437
  // code). A Resize event carries no size: the back end knows it.
  std::optional<InputEvent> Next(int32_t timeoutMs);

 private:
  std::optional<TerminalToken> Read(int32_t timeoutMs);
  std::optional<InputEvent> AfterEsc(bool alt);
  std::optional<InputEvent> ControlSequence(bool ss3, bool alt);
  std::optional<InputEvent> SgrMouse(std::string_view params, char final);
  std::optional<InputEvent> X10Mouse();
  std::optional<InputEvent> MouseReport(int code, int x, int y, bool release);
  static std::optional<InputEvent> KeyEvent(KeyPress key);

  Source source_;
  FunctionKeyLayout layout_;
  int32_t sequenceWaitMs_;
  std::optional<TerminalToken> pushedBack_;
  uint8_t buttons_ = 0;
};

}  // namespace term
