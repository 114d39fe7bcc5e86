#include "platform/term/terminal_keys.h"

#include <charconv>
#include <optional>

#include "platform/text/cp437.h"

namespace term {
namespace {

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta, taken as Alt).
std::optional<Modifiers> ModifiersFromParameter(int m) {
  if (m < 1 || m > 16) return std::nullopt;
  const int bits = m - 1;
  return Modifiers{(bits & 1) != 0, (bits & 4) != 0, (bits & 10) != 0};
}

uint8_t ShiftState(Modifiers m) {
  return uint8_t((m.shift ? kbShift : 0) | (m.ctrl ? kbCtrlShift : 0) | (m.alt ? kbAltShift : 0));
}

// The editing and cursor keys: their keyname alone and with Shift, the base of the extended
// names (kUP, kUP3 .. kUP7), the final of their xterm sequence ESC [ 1;m final (0 for the keys
// sent as ESC [ n;m ~), and the PC codes alone, with Shift, with Ctrl and with Alt. On the PC,
// Alt wins over Ctrl, and Ctrl over Shift.
struct EditingKey {
  std::string_view name;
  std::string_view shiftName;
  std::string_view extendedBase;
  char csiFinal;
  uint16_t plain, shift, ctrl, alt;
};
constexpr EditingKey kEditingKeys[] = {
    {"KEY_HOME", "KEY_SHOME", "HOM", 'H', kbHome, kbHome, kbCtrlHome, 0x9700},
    {"KEY_UP", "KEY_SR", "UP", 'A', kbUp, kbUp, 0x8D00, 0x9800},
    {"KEY_PPAGE", "KEY_SPREVIOUS", "PRV", 0, kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900},
    {"KEY_LEFT", "KEY_SLEFT", "LFT", 'D', kbLeft, kbLeft, kbCtrlLeft, 0x9B00},
    {"KEY_RIGHT", "KEY_SRIGHT", "RIT", 'C', kbRight, kbRight, kbCtrlRight, 0x9D00},
    {"KEY_END", "KEY_SEND", "END", 'F', kbEnd, kbEnd, kbCtrlEnd, 0x9F00},
    {"KEY_DOWN", "KEY_SF", "DN", 'B', kbDown, kbDown, 0x9100, 0xA000},
    {"KEY_NPAGE", "KEY_SNEXT", "NXT", 0, kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100},
    {"KEY_IC", "KEY_SIC", "IC", 0, kbIns, kbShiftIns, kbCtrlIns, 0xA200},
    {"KEY_DC", "KEY_SDC", "DC", 0, kbDel, kbShiftDel, kbCtrlDel, 0xA300},
};

// Other names of editing keys: the keypad's corners, and Find/Select of VT220 keyboards,
// which some terminfo entries give to Home and End.
struct Alias {
  std::string_view name;
  std::string_view keyName;
};
constexpr Alias kAliases[] = {{"KEY_A1", "KEY_HOME"}, {"KEY_A3", "KEY_PPAGE"}, {"KEY_C1", "KEY_END"},
                              {"KEY_C3", "KEY_NPAGE"}, {"KEY_FIND", "KEY_HOME"}, {"KEY_SELECT", "KEY_END"}};

// A key before its modifiers: an editing key, or function key F1-F12.
struct BaseKey {
  const EditingKey* editing = nullptr;
  int function = 0;
};

const EditingKey* EditingKeyNamed(std::string_view name) {
  for (const EditingKey& k : kEditingKeys) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

// The number that an xterm sequence ESC [ n ~ gives to a key.
BaseKey KeyOfCsiNumber(int n) {
  switch (n) {
    case 1: case 7: return {EditingKeyNamed("KEY_HOME")};
    case 2: return {EditingKeyNamed("KEY_IC")};
    case 3: return {EditingKeyNamed("KEY_DC")};
    case 4: case 8: return {EditingKeyNamed("KEY_END")};
    case 5: return {EditingKeyNamed("KEY_PPAGE")};
    case 6: return {EditingKeyNamed("KEY_NPAGE")};
    case 11: case 12: case 13: case 14: case 15: return {nullptr, n - 10};
    case 17: case 18: case 19: case 20: case 21: return {nullptr, n - 11};
    case 23: case 24: return {nullptr, n - 12};
    default: return {};
  }
}

// PC scan codes of F1-F12 alone, with Shift, Ctrl and Alt.
uint16_t FunctionKeyCode(int n, Modifiers m) {
  if (n >= 11) {
    const int base = m.alt ? 0x8B : m.ctrl ? 0x89 : m.shift ? 0x87 : 0x85;
    return uint16_t((base + n - 11) << 8);
  }
  const int base = m.alt ? 0x68 : m.ctrl ? 0x5E : m.shift ? 0x54 : 0x3B;
  return uint16_t((base + n - 1) << 8);
}

KeyPress Resolve(BaseKey key, Modifiers m) {
  if (key.function >= 1 && key.function <= 12) return {FunctionKeyCode(key.function, m), ShiftState(m)};
  if (!key.editing) return {};
  const EditingKey& k = *key.editing;
  const uint16_t code = m.alt ? k.alt : m.ctrl ? k.ctrl : m.shift ? k.shift : k.plain;
  return {code, ShiftState(m)};
}

std::optional<int> ParseNumber(std::string_view s) {
  int value = 0;
  if (s.empty()) return std::nullopt;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// ncursesw names terminfo's function keys "KEY_F(n)", n from 1 to 63.
std::optional<int> FunctionKeyNumber(std::string_view name) {
  constexpr std::string_view prefix = "KEY_F(";
  if (!name.starts_with(prefix) || !name.ends_with(')')) return std::nullopt;
  return ParseNumber(name.substr(prefix.size(), name.size() - prefix.size() - 1));
}

// Terminfo function key number `k` as F1-F12 with modifiers.
std::optional<std::pair<int, Modifiers>> SplitFunctionKey(int k, FunctionKeyLayout layout) {
  if (layout == FunctionKeyLayout::Vt220) {
    if (k >= 1 && k <= 10) return std::pair{k, Modifiers{}};
    if (k >= 11 && k <= 20) return std::pair{k - 10, Modifiers{.shift = true}};
    if (k >= 21 && k <= 22) return std::pair{k - 10, Modifiers{.shift = true}};
    if (k >= 23 && k <= 32) return std::pair{k - 22, Modifiers{.ctrl = true}};
    if (k >= 33 && k <= 42) return std::pair{k - 32, Modifiers{.shift = true, .ctrl = true}};
    return std::nullopt;
  }
  if (k < 1 || k > 63) return std::nullopt;
  constexpr Modifiers kGroups[] = {{}, {.shift = true}, {.ctrl = true}, {.shift = true, .ctrl = true},
                                   {.alt = true}, {.shift = true, .alt = true}};
  return std::pair{(k - 1) % 12 + 1, kGroups[(k - 1) / 12]};
}

// Extended names "kUP", "kDC5": the base of an editing key, then the xterm modifier
// parameter (none: Shift).
std::optional<KeyPress> MapExtendedName(std::string_view name, bool alt) {
  if (!name.starts_with('k')) return std::nullopt;
  for (const EditingKey& k : kEditingKeys) {
    std::string_view rest = name.substr(1);
    if (!rest.starts_with(k.extendedBase)) continue;
    rest.remove_prefix(k.extendedBase.size());
    std::optional<Modifiers> m = Modifiers{.shift = true};
    if (!rest.empty()) {
      const std::optional<int> parameter = rest.size() == 1 ? ParseNumber(rest) : std::nullopt;
      if (!parameter) continue;
      m = ModifiersFromParameter(*parameter);
      if (!m) return KeyPress{};
    }
    m->alt = m->alt || alt;
    return Resolve({&k}, *m);
  }
  return std::nullopt;
}

}  // namespace

FunctionKeyLayout FunctionKeyLayoutFor(std::string_view kf11, std::string_view kf13) {
  if (kf13.find(";2") != std::string_view::npos) return FunctionKeyLayout::Xterm;
  if (kf11 == "\x1b[23~" && kf13 == "\x1b[25~") return FunctionKeyLayout::Vt220;
  return FunctionKeyLayout::Xterm;
}

KeyPress MapTerminalChar(char32_t ch, bool alt) {
  const uint8_t altShift = kbAltShift;
  switch (ch) {
    case 0x1B: return {kbEsc, alt ? altShift : uint8_t(0)};
    case 0x08: case 0x7F: return alt ? KeyPress{0x0E00, altShift} : KeyPress{kbBack};
    case 0x09: return alt ? KeyPress{0xA500, altShift} : KeyPress{kbTab};
    case 0x0D: return alt ? KeyPress{0x1C00, altShift} : KeyPress{kbEnter};
    case 0x0A: return alt ? KeyPress{} : KeyPress{kbCtrlEnter, kbCtrlShift};
    default: break;
  }
  if (ch < 0x20) {
    if (alt) return {};
    // Ctrl with a letter, Ctrl+2 (NUL), Ctrl+\ ] ^ _
    if (ch >= 1 && ch <= 26) return {uint16_t(GetAltCode(uint8_t('A' + ch - 1)) | ch), kbCtrlShift};
    constexpr uint16_t kOthers[] = {0x0300, 0x2B1C, 0x1B1D, 0x071E, 0x0C1F};
    return {ch == 0 ? kOthers[0] : kOthers[ch - 0x1B], kbCtrlShift};
  }
  if (alt) {
    if (ch == ' ') return {kbAltSpace, altShift};
    if (ch == '=') return {kbAltEqual, altShift};
    if (ch == '-') return {kbAltMinus, altShift};
    if (ch < 0x80 && GetAltCode(uint8_t(ch)) != kbNoKey) return {GetAltCode(uint8_t(ch)), altShift};
    return {};
  }
  if (ch < 0x7F) return {KeyForChar(uint8_t(ch))};
  const std::optional<uint8_t> code = text::UnicodeToCp437(ch);
  return code ? KeyPress{KeyForChar(*code)} : KeyPress{};
}

KeyPress MapTerminalKey(std::string_view name, bool alt, FunctionKeyLayout layout) {
  const Modifiers altOnly{.alt = alt};
  if (const std::optional<int> k = FunctionKeyNumber(name)) {
    auto split = SplitFunctionKey(*k, layout);
    if (!split) return {};
    split->second.alt = split->second.alt || alt;
    return Resolve({nullptr, split->first}, split->second);
  }
  for (const Alias& a : kAliases) {
    if (a.name == name) name = a.keyName;
  }
  for (const EditingKey& k : kEditingKeys) {
    if (k.name == name) return Resolve({&k}, altOnly);
    if (k.shiftName == name) return Resolve({&k}, Modifiers{.shift = true, .alt = alt});
  }
  if (name == "KEY_BTAB") return alt ? KeyPress{} : KeyPress{kbShiftTab, kbShift};
  if (name == "KEY_ENTER") return MapTerminalChar('\r', alt);
  if (name == "KEY_BACKSPACE") return MapTerminalChar(0x7F, alt);
  if (const std::optional<KeyPress> extended = MapExtendedName(name, alt)) return *extended;
  return {};
}

KeyPress MapCsiKey(std::string_view params, char final, bool ss3, bool alt) {
  // Up to two numbers: the key's number (or 1) and the modifier parameter.
  std::string_view first = params;
  std::string_view second;
  if (const size_t semi = params.find(';'); semi != std::string_view::npos) {
    first = params.substr(0, semi);
    second = params.substr(semi + 1);
    if (second.find(';') != std::string_view::npos) return {};
  }
  if (ss3) {  // ESC O final, or ESC O m final with a modifier
    second = first;
    first = {};
  }
  std::optional<Modifiers> m = Modifiers{};
  if (!second.empty()) {
    const std::optional<int> parameter = ParseNumber(second);
    if (!parameter) return {};
    m = ModifiersFromParameter(*parameter);
    if (!m) return {};
  }
  m->alt = m->alt || alt;

  // The Linux console's F1-F5: ESC [ [ A .. E.
  if (params == "[") return final >= 'A' && final <= 'E' ? Resolve({nullptr, final - 'A' + 1}, *m) : KeyPress{};
  const std::optional<int> number = first.empty() ? std::optional<int>(1) : ParseNumber(first);
  if (!number) return {};

  switch (final) {
    case '~': return Resolve(KeyOfCsiNumber(*number), *m);
    case '^': m->ctrl = true; return Resolve(KeyOfCsiNumber(*number), *m);  // rxvt's Ctrl
    case '$': m->shift = true; return Resolve(KeyOfCsiNumber(*number), *m);  // rxvt's Shift
    case '@': m->ctrl = m->shift = true; return Resolve(KeyOfCsiNumber(*number), *m);
    case 'Z': return *number == 1 && !m->alt ? KeyPress{kbShiftTab, kbShift} : KeyPress{};
    case 'P': case 'Q': case 'R': case 'S':
      return *number == 1 ? Resolve({nullptr, final - 'P' + 1}, *m) : KeyPress{};
    default: break;
  }
  if (*number != 1) return {};
  for (const EditingKey& k : kEditingKeys) {
    if (k.csiFinal != 0 && k.csiFinal == final) return Resolve({&k}, *m);
  }
  return {};
}

}  // namespace term
