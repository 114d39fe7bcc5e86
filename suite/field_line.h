// The readable line form of the settings records that brolaj-suite writes and dumps: one
// record a line, an optional keyword, then fields by name.
//
//   col DataType="s" Width=12 TotalKind=2 Header1="Cont" Filter="$40"
//
// Lines are UTF-8. A value is a whole decimal number or a quoted text. In a quoted text \" is
// a quote, \\ a backslash and \xHH the byte HH; every other character stands for its code
// page 437 byte (ă for 0x86, ─ for 0xC4). Printing writes the bytes 0x00-0x1F and 0x7F as
// \xHH and every other byte as its character, so a text prints and reads back to the same
// bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brolaj::suite {

struct LineField {
  std::string name;
  std::string value;  // a number's digits, or a text's CP437 bytes
  bool quoted = false;
};

struct FieldLine {
  std::string keyword;  // empty when the line starts with a field
  std::vector<LineField> fields;
};

// The line's keyword and fields, or the reason it is malformed (in `error`). A field name may
// occur once.
std::optional<FieldLine> ParseFieldLine(std::string_view line, std::string& error);

// `cp437` as a quoted text.
std::string QuoteText(std::string_view cp437);

// Reads the fields of one line by name, checking their kinds and ranges; names not asked for
// are an error once Finish is called.
class FieldReader {
 public:
  explicit FieldReader(const FieldLine& line) : line_(line), used_(line.fields.size(), false) {}

  // A whole number from 0 to `max`; `fallback` when the field is absent.
  unsigned Number(const std::string& name, unsigned max, unsigned fallback = 0);
  // A text of at most `max` CP437 bytes; empty when the field is absent.
  std::string Text(const std::string& name, size_t max);
  // The first problem met, or one about a field that was not asked for.
  std::optional<std::string> Finish();

 private:
  const LineField* Find(const std::string& name);

  const FieldLine& line_;
  std::vector<bool> used_;
  std::optional<std::string> error_;
};

// The lines of a text: CR LF or LF ends a line, a UTF-8 byte order mark at the start is
// dropped, and empty lines and lines starting with "#" are skipped. Each comes with its
// number, from 1.
std::vector<std::pair<int, std::string_view>> SettingsLines(std::string_view text);

}  // namespace brolaj::suite
