/*
 * Converts code page 437 text to UTF-8 at the end of the caller's string, copying plain ASCII
 * whole and the rest character by character.
 */
#include "print/cell_text.h"

#include <cstdint>

#include "platform/text/cp437.h"

namespace brolaj {

std::string CellText(std::string_view cp437) {
  std::string out;
  AppendCellText(out, cp437);
  return out;
}

void AppendCellText(std::string& out, std::string_view cp437) {
  if (PlainAsciiWithout<>(cp437)) {  // most texts: taken as they are
    out.append(cp437);
    return;
  }
  // A lower bound, since characters outside ASCII take more than one byte.
  out.reserve(out.size() + cp437.size());
  for (const char c : cp437) {
    const auto code = static_cast<uint8_t>(c);
    if ((code >= 0x20 && code < 0x7F) || c == '\t' || c == '\n')
      out.push_back(c);
    else
      text::AppendUtf8(out, code == 0 ? U' ' : text::Cp437ToUnicode(code));
  }
}

}  // namespace brolaj
