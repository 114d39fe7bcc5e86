// NumInputLine: the suite's input line. Of the text kind it is a plain input line with the
// clipboard keys (Ctrl+Ins or cmCopyNumber copies the whole text, Shift+Ins or cmPasteNumber
// inserts the clipboard at the cursor). Of a numeric kind it holds a number of the format's
// type and range: its record is the number in the kind's size, typing is limited to what a
// number or an expression can hold, a one-operator expression (1200/12, 1250%19 for 19 per
// cent of 1250) is replaced by its result when checked (Valid, or Alt+= in place), and text
// that is not a number or lies outside the range is refused with a message.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/text/amount.h"
#include "platform/tv/input_line.h"

namespace brolaj {

// Field kinds, and the size of each in a dialog's record.
constexpr uint8_t fkText = 0;      // maximum length + 1 bytes: a length-prefixed string
constexpr uint8_t fkReal = 1;      // 6 bytes: a six-byte real
constexpr uint8_t fkLong = 2;      // 4 bytes: a signed 32-bit integer
constexpr uint8_t fkWord = 3;      // 2 bytes: an unsigned 16-bit integer
constexpr uint8_t fkRawWord = 4;   // 2 bytes passed through untouched: never shown or read back
constexpr uint8_t fkByte = 5;      // 1 byte
constexpr uint8_t fkExtended = 6;  // 10 bytes: an 80-bit real

struct FieldFormat {
  text::Amount min;
  text::Amount max;
  uint8_t fieldKind;
  uint8_t width;     // the usual display width of such a field
  uint8_t decimals;  // written when a real is put into the line
};

inline constexpr FieldFormat kTextFormat{0, 0, fkText, 50, 0};
inline constexpr FieldFormat kByteFormat{0, 255, fkByte, 3, 0};
inline constexpr FieldFormat kWordFormat{0, 65535, fkWord, 5, 0};
inline constexpr FieldFormat kRawWordFormat{0, 65535, fkRawWord, 5, 0};
inline constexpr FieldFormat kLongFormat{-2147483648.0L, 2147483647.0L, fkLong, 11, 0};
inline constexpr FieldFormat kRealFormat{-1E38L, 1E38L, fkReal, 15, 5};

class NumInputLine : public tv::TInputLine {
 public:
  NumInputLine(const tv::TRect& bounds, int32_t maxLen, const FieldFormat& format);

  // Alt+=, the clipboard keys and commands (also as broadcasts while focused), then the
  // input line's own handling.
  void HandleEvent(tv::TEvent& event) override;

  size_t DataSize() override;
  // Numeric kinds: the text without spaces ("0" when empty) converted; integers are rounded
  // to the nearest (a half to the even one), and a value the kind cannot hold is kept
  // within the format's range.
  void GetData(std::span<uint8_t> rec) override;
  // Numeric kinds: the value written (reals with the format's decimals), without spaces,
  // trailing zeros of the decimals and a trailing point (an 80-bit record that holds no
  // finite number shows as 0); all selected.
  void SetData(std::span<const uint8_t> rec) override;
  // Numeric kinds, for commands other than cmCancel and cmValid: computes an expression in
  // place, then refuses a text that is not a number ("Numar invalid....") or lies outside
  // the range ("Numarul trebuie sa fie intre ... si ...").
  bool Valid(uint16_t command) override;

  uint8_t FieldKind() const { return format_.fieldKind; }

 protected:
  bool AcceptsChar(uint8_t ch) const override;

 private:
  bool Numeric() const { return format_.fieldKind != fkText; }
  // The text a value of the line's kind shows.
  std::string ValueText(text::Amount value) const;
  // `value` as the line's kind holds it (whole numbers for the integer kinds).
  text::Amount ToKind(text::Amount value) const;
  void Copy();
  void Paste();

  FieldFormat format_;
};

}  // namespace brolaj
