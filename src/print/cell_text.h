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
// Whether every byte of `text` is printable ASCII, which the cells take as it is.
bool PrintableAscii(std::string_view text);

}  // namespace brolaj
