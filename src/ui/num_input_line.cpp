/*
 * Edits a number or a one-operator expression in an input line and moves it between the text and a
 * fixed-size binary record. SetData decodes the record by field kind and shows it through
 * ValueText; GetData parses the text, clamps it to the format's range and encodes it again.
 * GetData evaluates no expression, so Valid must have run first to replace one by its result. The
 * text kind leaves its data and checks to the base class.
 */
#include "ui/num_input_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/text/number_text.h"
#include "platform/text/real48.h"
#include "ui/clipboard.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

using text::Amount;

std::string WithoutSpaces(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != ' ') out += c;
  }
  return out;
}

// The form a number takes in the line: no spaces, no trailing zeros after a point, no
// trailing point; "0" rather than nothing.
std::string Normalised(std::string_view s) {
  std::string t = WithoutSpaces(s);
  // Only a text with a point loses zeros, so 100 stays 100, while 12.50 becomes 12.5, 3.00 becomes
  // 3, and .0 ends up empty and yields 0.
  if (t.find('.') != std::string::npos) {
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.') t.pop_back();
  }
  return t.empty() ? "0" : t;
}

// The one operation of an expression: the first of + - * / % found splits the text at its
// first occurrence; an empty side counts as 0. None when a side is no number, for a
// division by zero and for a result beyond the 80-bit range.
std::optional<Amount> Evaluate(const std::string& s) {
  static constexpr char kOperators[] = "+-*/%";
  size_t at = std::string::npos;
  char op = 0;
  // Operators are tried in the order of kOperators, not of the text: -5+3 splits at the plus into
  // -5 and 3 and gives -2, whereas 2*3+4 leaves 2*3 on the left, which is no number.
  for (const char* o = kOperators; *o && at == std::string::npos; ++o) {
    at = s.find(*o);
    op = *o;
  }
  if (at == std::string::npos) return std::nullopt;
  const std::string leftText = s.substr(0, at);
  const std::string rightText = s.substr(at + 1);
  const std::optional<Amount> left = text::ParseAmount(leftText.empty() ? "0" : leftText);
  const std::optional<Amount> right = text::ParseAmount(rightText.empty() ? "0" : rightText);
  if (!left || !right) return std::nullopt;
  Amount result = 0;
  switch (op) {
    case '+': result = *left + *right; break;
    case '-': result = *left - *right; break;
    case '*': result = *left * *right; break;
    case '/':
      if (*right == 0) return std::nullopt;
      result = *left / *right;
      break;
    default: result = *left * *right / 100; break;
  }
  if (!std::isfinite(result)) return std::nullopt;
  return result;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the reading of `s` as a number stops: the first character that cannot continue it,
// or the end when the number is incomplete there.
size_t NumberErrorPos(std::string_view s) {
  // For example, 12a5 stops at 2, 5/0 at the slash in position 1, and 1e runs to the end, 2,
  // because its exponent has no digits yet.
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
  }
  return i;
}

// The nearest whole number, with the shortest digits that identify it and zeros after them
// (1E38 is a 1 and 38 zeros, not the 38 exact digits of its binary value).
std::string WholeNumberText(Amount value) {
  const Amount whole = std::nearbyint(value);
  if (whole == 0) return "0";
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::scientific);
  const std::string_view sci(buf, size_t(result.ptr - buf));  // [-]d[.ddd]e±XX
  const size_t e = sci.find('e');
  std::string digits;
  // For 1250 the text is 1.25e+03, and the digits 125 are padded to exponent + 1 = 4 places. A
  // whole number never has more digits than that, so the resize only adds zeros. The sign is
  // skipped here and put back at the end.
  for (char c : sci.substr(0, e)) {
    if (IsDigit(c)) digits += c;
  }
  const int exponent = std::stoi(std::string(sci.substr(e + 1)));
  digits.resize(size_t(exponent) + 1, '0');
  return (whole < 0 ? "-" : "") + digits;
}

uint32_t ReadLittleEndian(std::span<const uint8_t> rec) {
  uint32_t v = 0;
  // The last byte is the most significant: 34 12 gives 0x1234.
  for (size_t i = rec.size(); i-- > 0;) v = (v << 8) | rec[i];
  return v;
}

void WriteLittleEndian(std::span<uint8_t> rec, uint32_t v) {
  for (uint8_t& b : rec) {
    b = uint8_t(v & 0xFF);
    v >>= 8;
  }
}

}  // namespace

NumInputLine::NumInputLine(const tv::TRect& bounds, int32_t maxLen, const FieldFormat& format)
    : tv::TInputLine(bounds, maxLen), format_(format) {
  // Copy and paste requests may come as broadcasts, which reach a view only if its event mask
  // admits them.
  eventMask |= tv::evBroadcast;
}

bool NumInputLine::AcceptsChar(uint8_t ch) const {
  if (!Numeric()) return tv::TInputLine::AcceptsChar(ch);
  return IsDigit(char(ch)) || std::strchr(" .+-*/%eE", ch) != nullptr;
}

void NumInputLine::Copy() {
  SetClipboardText(Text());
  SelectAll(true);
}

void NumInputLine::Paste() {
  if (Numeric()) {
    SetText(ClipboardText());
  } else {
    const size_t at = size_t(CurPos());
    SetText(Text().substr(0, at) + ClipboardText() + Text().substr(at));
  }
}

void NumInputLine::HandleEvent(tv::TEvent& event) {
  if (event.what == tv::evKeyDown) {
    switch (event.keyDown.keyCode) {
      case tv::kbAltEqual:
        if (Valid(tv::cmOK)) DrawView();
        ClearEvent(event);
        return;
      case tv::kbCtrlIns:
        Copy();
        ClearEvent(event);
        return;
      case tv::kbShiftIns:
        Paste();
        ClearEvent(event);
        return;
      default: break;
    }
  } else if (event.what == tv::evCommand ||
             (event.what == tv::evBroadcast && (state & tv::sfFocused))) {
    // A broadcast counts only in the focused line; otherwise every input line it reaches would
    // copy or paste at once.
    if (event.message.command == cmCopyNumber) {
      Copy();
      ClearEvent(event);
      return;
    }
    if (event.message.command == cmPasteNumber) {
      Paste();
      ClearEvent(event);
      return;
    }
  }
  tv::TInputLine::HandleEvent(event);
}

size_t NumInputLine::DataSize() {
  switch (format_.fieldKind) {
    case fkText: return tv::TInputLine::DataSize();
    case fkReal: return text::kReal48Size;
    case fkLong: return 4;
    case fkWord:
    case fkRawWord: return 2;
    case fkByte: return 1;
    default: return text::kAmountSize;
  }
}

std::string NumInputLine::ValueText(Amount value) const {
  if (format_.fieldKind == fkReal || format_.fieldKind == fkExtended) {
    return Normalised(text::FormatFixed(value, format_.decimals));
  }
  return Normalised(WholeNumberText(value));
}

// Brings an expression's result to what the record can store, so that the text and the range test
// use that value: for an integer kind 5/2 = 2.5 becomes 2 and 7/2 = 3.5 becomes 4. A real with no
// six-byte form comes back unchanged, for the range test to judge.
Amount NumInputLine::ToKind(Amount value) const {
  switch (format_.fieldKind) {
    case fkReal:
      if (const auto bytes = text::EncodeReal48(value)) return text::DecodeReal48(bytes->data());
      return value;
    case fkExtended: return value;
    default: return std::nearbyint(value);  // the current rounding: a half to the even neighbour
  }
}

void NumInputLine::SetData(std::span<const uint8_t> rec) {
  if (!Numeric()) {
    tv::TInputLine::SetData(rec);
    return;
  }
  CheckDataSize(rec.size());
  Amount value = 0;
  switch (format_.fieldKind) {
    case fkReal: value = text::DecodeReal48(rec.data()); break;
    // The cast restores the sign: FF FF FF FF reads as 4294967295 and becomes -1.
    case fkLong: value = int32_t(ReadLittleEndian(rec)); break;
    case fkWord:
    case fkByte: value = ReadLittleEndian(rec); break;
    case fkRawWord: SelectAll(true); return;  // never shown
    default: value = text::DecodeAmount(rec.data()).value_or(0); break;
  }
  SetText(ValueText(value));
}

void NumInputLine::GetData(std::span<uint8_t> rec) {
  if (!Numeric()) {
    tv::TInputLine::GetData(rec);
    return;
  }
  CheckDataSize(rec.size());
  if (format_.fieldKind == fkRawWord) return;  // never read back: the record keeps its bytes
  const std::string s = Normalised(WithoutSpaces(Text()));
  // Text that is no number counts as 0, which the clamp then moves to the nearer bound if the
  // range excludes it.
  Amount value = text::ParseAmount(s).value_or(0);
  value = std::clamp(value, format_.min, format_.max);
  switch (format_.fieldKind) {
    case fkReal: {
      // The encoded bytes are dereferenced without a check, so the value is first held to a range
      // that six-byte reals cover, even when the format's range is wider.
      const Amount limit = 1.7e38L;
      const auto bytes = text::EncodeReal48(std::clamp(value, -limit, limit));
      std::copy(bytes->begin(), bytes->end(), rec.begin());
      break;
    }
    case fkLong: {
      // The clamp must come before the cast, since converting a floating value outside the
      // integer's range is undefined.
      const Amount v = std::clamp(std::nearbyint(value), -2147483648.0L, 2147483647.0L);
      WriteLittleEndian(rec, uint32_t(int32_t(v)));
      break;
    }
    case fkWord:
      WriteLittleEndian(rec, uint32_t(std::clamp(std::nearbyint(value), 0.0L, 65535.0L)));
      break;
    case fkByte:
      WriteLittleEndian(rec, uint32_t(std::clamp(std::nearbyint(value), 0.0L, 255.0L)));
      break;
    default: text::EncodeAmount(rec.data(), value); break;
  }
}

bool NumInputLine::Valid(uint16_t command) {
  if (!Numeric() || command == tv::cmCancel || command == tv::cmValid) return true;
  std::string s = WithoutSpaces(Text());
  if (s.empty()) s = "0";
  // The plain parse comes first so that the sign in a number such as 1e-3 is not taken for an
  // operator.
  std::optional<Amount> x = text::ParseAmount(s);
  if (!x) {
    x = Evaluate(s);
    if (x) {
      x = ToKind(*x);
      SetText(ValueText(*x));
    }
  }
  if (!x) {
    // The line takes the text without spaces, so that the cursor position computed from it fits
    // what is shown.
    SetText(s);
    MessageBox("\x03Numar invalid....\r\x03(vezi:" + s + ")", mfError | mfOKButton);
    SetCurPos(int32_t(NumberErrorPos(s)));
    return false;
  }
  if (*x < format_.min || *x > format_.max) {
    // An expression's result is already in the line here, so this brings the expression back:
    // 200*2 in a byte field becomes 400, fails the range test and is 200*2 again before the
    // message.
    SetText(s);
    MessageBox("Numarul trebuie sa fie intre " + WholeNumberText(format_.min) + " si " +
                   WholeNumberText(format_.max) + ".",
               mfError | mfOKButton);
    SelectAll(true);
    return false;
  }
  return true;
}

}  // namespace brolaj
