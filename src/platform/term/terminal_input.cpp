#include "platform/term/terminal_input.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace term {
namespace {

// Longer parameter strings belong to no key; they are read to their end and dropped.
constexpr size_t kMaxParameters = 16;
// Mouse positions beyond any screen are a garbled report.
constexpr int kMaxPosition = 10000;

bool IsChar(const std::optional<TerminalToken>& t) { return t && t->kind == TerminalToken::Kind::Char; }

}  // namespace

TerminalInput::TerminalInput(Source source, FunctionKeyLayout layout, int32_t sequenceWaitMs)
    : source_(std::move(source)), layout_(layout), sequenceWaitMs_(sequenceWaitMs) {}

std::optional<TerminalToken> TerminalInput::Read(int32_t timeoutMs) {
  if (pushedBack_) return std::exchange(pushedBack_, std::nullopt);
  return source_(timeoutMs);
}

std::optional<InputEvent> TerminalInput::KeyEvent(KeyPress key) {
  if (key.code == kbNoKey) return std::nullopt;
  return InputEvent::Key(key.code, key.shift);
}

std::optional<InputEvent> TerminalInput::Next(int32_t timeoutMs) {
  const std::optional<TerminalToken> t = Read(timeoutMs);
  if (!t) return std::nullopt;
  switch (t->kind) {
    case TerminalToken::Kind::Resize: return InputEvent::Resize(0, 0);
    case TerminalToken::Kind::Key: return KeyEvent(MapTerminalKey(t->name, false, layout_));
    case TerminalToken::Kind::Char: break;
  }
  if (t->ch == 0x1B) return AfterEsc(false);
  return KeyEvent(MapTerminalChar(t->ch, false));
}

// An ESC was read. What arrived with it decides: nothing (Esc), a key or character (Alt with
// it), or the start of a sequence that ncursesw did not decode.
std::optional<InputEvent> TerminalInput::AfterEsc(bool alt) {
  const InputEvent esc = InputEvent::Key(kbEsc, alt ? kbAltShift : 0);
  std::optional<TerminalToken> t = Read(0);
  if (!t) return esc;
  if (t->kind == TerminalToken::Kind::Resize) {
    pushedBack_ = std::move(t);
    return esc;
  }
  if (t->kind == TerminalToken::Kind::Key) return KeyEvent(MapTerminalKey(t->name, true, layout_));
  switch (t->ch) {
    case 0x1B:
      if (!alt) return AfterEsc(true);
      pushedBack_ = std::move(t);
      return esc;
    case '[': return ControlSequence(false, alt);
    case 'O': {
      std::optional<TerminalToken> next = Read(0);
      if (!next) return alt ? std::nullopt : KeyEvent(MapTerminalChar('O', true));
      pushedBack_ = std::move(next);
      return ControlSequence(true, alt);
    }
    default: return KeyEvent(MapTerminalChar(t->ch, true));
  }
}

// ESC [ (or ESC O for `ss3`) was read: parameter bytes, intermediate bytes, a final byte.
std::optional<InputEvent> TerminalInput::ControlSequence(bool ss3, bool alt) {
  std::optional<TerminalToken> t = Read(sequenceWaitMs_);
  if (!ss3 && IsChar(t) && t->ch == '[') {  // the Linux console's F1-F5
    t = Read(sequenceWaitMs_);
    if (!IsChar(t)) {
      if (t) pushedBack_ = std::move(t);
      return std::nullopt;
    }
    return KeyEvent(MapCsiKey("[", char(t->ch), false, alt));
  }
  std::string params;
  bool known = true;
  while (IsChar(t)) {
    const char32_t c = t->ch;
    if (c >= 0x30 && c <= 0x3F) {
      if (params.size() < kMaxParameters) params += char(c);
      else known = false;
    } else if ((c >= 0x40 && c <= 0x7E) || (c == '$' && !params.empty())) {
      if (!known) return std::nullopt;
      if (!ss3 && params.empty() && c == 'M') return X10Mouse();
      if (!ss3 && params.starts_with('<')) return SgrMouse(std::string_view(params).substr(1), char(c));
      return KeyEvent(MapCsiKey(params, char(c), ss3, alt));
    } else if (c >= 0x20 && c <= 0x2F) {
      known = false;
    } else {
      break;  // a control character or a non-ASCII one: the sequence was cut short
    }
    t = Read(sequenceWaitMs_);
  }
  // Whatever interrupted the sequence is input of its own.
  if (t) pushedBack_ = std::move(t);
  return std::nullopt;
}

// ESC [ < button ; column ; row, then M (press or motion) or m (release); positions from 1.
std::optional<InputEvent> TerminalInput::SgrMouse(std::string_view params, char final) {
  if (final != 'M' && final != 'm') return std::nullopt;
  int fields[3];
  for (int i = 0; i < 3; ++i) {
    const size_t semi = i < 2 ? params.find(';') : params.size();
    if (semi == std::string_view::npos) return std::nullopt;
    const std::string_view field = params.substr(0, semi);
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), fields[i]);
    if (field.empty() || ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    params.remove_prefix(std::min(semi + 1, params.size()));
  }
  return MouseReport(fields[0], fields[1] - 1, fields[2] - 1, final == 'm');
}

// ESC [ M and three characters: button + 32, column + 33, row + 33. Button 3 is a release.
std::optional<InputEvent> TerminalInput::X10Mouse() {
  int values[3];
  for (int& v : values) {
    std::optional<TerminalToken> t = Read(sequenceWaitMs_);
    if (!IsChar(t) || t->ch < 32) {
      if (t) pushedBack_ = std::move(t);
      return std::nullopt;
    }
    v = int(std::min<char32_t>(t->ch, 0xFFFF)) - 32;
  }
  return MouseReport(values[0], values[1] - 1, values[2] - 1, (values[0] & 3) == 3);
}

std::optional<InputEvent> TerminalInput::MouseReport(int code, int x, int y, bool release) {
  if (code < 0 || code > 255 || x > kMaxPosition || y > kMaxPosition) return std::nullopt;
  if (code & 64) return std::nullopt;  // the wheel
  const int button = code & 3;
  if (button == 1) return std::nullopt;  // the middle button: the PC mouse has two
  const bool motion = (code & 32) != 0;
  const uint8_t bit = button == 0 ? kMouseLeft : button == 2 ? kMouseRight : 0;
  if (!motion) {
    if (release) buttons_ = bit ? uint8_t(buttons_ & ~bit) : uint8_t(0);
    else buttons_ |= bit;
  }
  return InputEvent::Mouse(std::max(x, 0), std::max(y, 0), buttons_);
}

}  // namespace term
