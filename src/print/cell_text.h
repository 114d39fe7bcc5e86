// A report's texts (code page 437) as UTF-8 for the cells of an export: every code as the
// screen shows it, except tab and line feed, which stay what they are, and NUL, which no
// export format can hold, written as a blank.
#pragma once

#include <string>
#include <string_view>

namespace brolaj {

std::string CellText(std::string_view cp437);
// The same appended to `out`.
void AppendCellText(std::string& out, std::string_view cp437);
// Whether `text` is printable ASCII, which the cells take as it is, holding none of
// `Specials`, the characters a format quotes or escapes: a cell that the format takes as it is.
template <char... Specials>
bool PlainAsciiWithout(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code >= 0x7F || ((c == Specials) || ...)) return false;
  }
  return true;
}

}  // namespace brolaj
