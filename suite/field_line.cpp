/*
 * Turns settings text into lines, a line into a keyword and named fields, and bytes back into
 * quoted text. A caller splits the text with SettingsLines, gives each line to ParseFieldLine,
 * asks for the fields through a FieldReader and ends with Finish. Parsing stops at the first
 * malformed spot, whereas the reader keeps the first wrong value as its error, hands out a
 * fallback and goes on. Quoted values are held as code page 437 bytes from the parser on, so
 * length limits count those bytes and not UTF-8 ones.
 */
#include "suite/field_line.h"

#include <charconv>
#include <cstdio>

#include "platform/text/cp437.h"

namespace brolaj::suite {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The result -1 for other characters lets ReadQuoted test both digits before it combines them.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads a quoted text starting at the opening quote at `pos`; leaves `pos` after the closing one.
std::optional<std::string> ReadQuoted(std::string_view line, size_t& pos, std::string& error) {
  std::string bytes;
  ++pos;
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == '"') {
      ++pos;
      return bytes;
    }
    if (c == '\\') {
      // An escaped quote does not end the text, so "a\" runs on to the end of the line and fails
      // for want of a closing quote.
      if (pos + 1 < line.size() && (line[pos + 1] == '"' || line[pos + 1] == '\\')) {
        bytes += line[pos + 1];
        pos += 2;
        continue;
      }
      // Both digits must still lie in the line. \x41 gives 4 * 16 + 1 = 65; the byte goes in as it
      // is, without the code page lookup below, which is how control bytes get into a text.
      if (pos + 3 < line.size() && line[pos + 1] == 'x' && HexDigit(line[pos + 2]) >= 0 &&
          HexDigit(line[pos + 3]) >= 0) {
        bytes += char(HexDigit(line[pos + 2]) * 16 + HexDigit(line[pos + 3]));
        pos += 4;
        continue;
      }
      error = "a backslash in a text must be followed by \", \\ or xHH";
      return std::nullopt;
    }
    const size_t start = pos;
    const auto ch = text::DecodeUtf8(line, pos);
    if (!ch) {
      error = "the text is not valid UTF-8";
      return std::nullopt;
    }
    // Control characters are turned away before the lookup, so a tab between quotes has to be
    // written \x09.
    const auto code = *ch < 0x20 || *ch == 0x7F ? std::nullopt : text::UnicodeToCp437(*ch);
    if (!code) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", unsigned(*ch));
      error = "the text holds " + std::string(hex) + " \"" + std::string(line.substr(start, pos - start)) +
              "\", which code page 437 lacks (write control bytes as \\xHH)";
      return std::nullopt;
    }
    bytes += char(*code);
  }
  error = "a text has no closing quote";
  return std::nullopt;
}

}  // namespace

std::optional<FieldLine> ParseFieldLine(std::string_view line, std::string& error) {
  FieldLine parsed;
  size_t pos = 0;
  const auto skipBlanks = [&] {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  };
  skipBlanks();
  for (bool first = true; pos < line.size(); first = false) {
    const size_t start = pos;
    while (pos < line.size() && IsNameCharacter(line[pos])) ++pos;
    const std::string name(line.substr(start, pos - start));
    if (name.empty()) {
      error = "a field name is expected at \"" + std::string(line.substr(start, 20)) + "\"";
      return std::nullopt;
    }
    // A word without = is the keyword, allowed only as the first word and with a blank or the
    // line's end after it: "col Width=12" passes, "Width=12 col" fails.
    if (pos == line.size() || line[pos] != '=') {
      if (!first || (pos < line.size() && line[pos] != ' ' && line[pos] != '\t')) {
        error = "\"" + name + "\" must be followed by = and a value";
        return std::nullopt;
      }
      parsed.keyword = name;
      skipBlanks();
      continue;
    }
    ++pos;
    LineField field{name, "", false};
    if (pos < line.size() && line[pos] == '"') {
      const auto text = ReadQuoted(line, pos, error);
      if (!text) {
        error = name + ": " + error;
        return std::nullopt;
      }
      field.value = *text;
      field.quoted = true;
    } else {
      // The value is taken unchecked up to the next blank and may be empty; FieldReader::Number
      // refuses what is not a number.
      const size_t valueStart = pos;
      while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
      field.value = line.substr(valueStart, pos - valueStart);
    }
    // Only a quoted value can end before a blank, as in A="x"B=1.
    if (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') {
      error = name + ": a blank must follow the value";
      return std::nullopt;
    }
    // Names compare by exact case, so Width and width are two fields.
    for (const auto& other : parsed.fields)
      if (other.name == name) {
        error = name + " is given twice";
        return std::nullopt;
      }
    parsed.fields.push_back(std::move(field));
    skipBlanks();
  }
  return parsed;
}

std::string QuoteText(std::string_view cp437) {
  std::string out = "\"";
  for (char c : cp437) {
    // Where char is signed, a byte from 0x80 up would be negative and pass for a control byte in
    // the test below.
    const auto code = uint8_t(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code < 0x20 || code == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", code);
      out += hex;
    } else {
      text::AppendUtf8(out, text::Cp437ToUnicode(code));
    }
  }
  return out + "\"";
}

// The field counts as used even if its value then proves wrong; used_ runs parallel to
// line_.fields.
const LineField* FieldReader::Find(const std::string& name) {
  for (size_t i = 0; i < line_.fields.size(); ++i)
    if (line_.fields[i].name == name) {
      used_[i] = true;
      return &line_.fields[i];
    }
  return nullptr;
}

unsigned FieldReader::Number(const std::string& name, unsigned max, unsigned fallback) {
  const LineField* field = Find(name);
  if (!field) return fallback;
  unsigned value = 0;
  const std::string& s = field->value;
  // from_chars takes no sign or leading blank and reports overflow in ec. For "12x" it stops at
  // the x, which the comparison with the end of the text catches.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (field->quoted || s.empty() || ec != std::errc() || end != s.data() + s.size() || value > max) {
    if (!error_) error_ = name + " must be a whole number from 0 to " + std::to_string(max);
    return fallback;
  }
  return value;
}

std::string FieldReader::Text(const std::string& name, size_t max) {
  const LineField* field = Find(name);
  if (!field) return "";
  if (!field->quoted) {
    if (!error_) error_ = name + " must be a quoted text";
    return "";
  }
  if (field->value.size() > max) {
    if (!error_)
      error_ = name + " takes " + std::to_string(field->value.size()) + " bytes in code page 437, more than " +
               std::to_string(max);
    return "";
  }
  return field->value;
}

// A wrong value takes precedence over an unknown field. Call it after the last read, since a field
// not yet asked for counts as unknown; calling it again changes nothing.
std::optional<std::string> FieldReader::Finish() {
  if (error_) return error_;
  for (size_t i = 0; i < used_.size(); ++i)
    if (!used_[i]) return "unknown field " + line_.fields[i].name;
  return std::nullopt;
}

// The views point into the caller's text, which must outlive them.
std::vector<std::pair<int, std::string_view>> SettingsLines(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::pair<int, std::string_view>> lines;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final LF, `end` is npos: the rest is the last line, and removing it all ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Skipped lines have been counted already, so numbers match the text as an editor shows it.
    // Blanks may stand before the #.
    if (line.find_first_not_of(" \t") == std::string_view::npos || line[line.find_first_not_of(" \t")] == '#')
      continue;
    lines.emplace_back(number, line);
  }
  return lines;
}

}  // namespace brolaj::suite
