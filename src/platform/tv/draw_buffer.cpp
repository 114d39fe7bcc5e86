/*
 * Builds rows of character cells that views fill and then write to the screen. The writing methods
 * call Ensure first, so the buffer grows to fit, and they ignore a negative indent instead of
 * clipping.
 */
#include "platform/tv/draw_buffer.h"

#include <algorithm>

namespace tv {

void TDrawBuffer::Ensure(int32_t width) {
  if (width > Size()) cells_.resize(size_t(width), term::Cell{' ', 0x07});
}

void TDrawBuffer::MoveChar(int32_t indent, uint8_t c, uint8_t attr, int32_t count) {
  if (indent < 0 || count <= 0) return;
  Ensure(indent + count);
  for (int32_t i = indent; i < indent + count; ++i) {
    // Zero means "keep" for both character and attribute, so a call can change one without the
    // other.
    if (c != 0) cells_[size_t(i)].ch = c;
    if (attr != 0) cells_[size_t(i)].attr = attr;
  }
}

int32_t TDrawBuffer::MoveStr(int32_t indent, std::string_view str, uint8_t attr) {
  if (indent < 0) return 0;
  Ensure(indent + int32_t(str.size()));
  for (size_t i = 0; i < str.size(); ++i) {
    term::Cell& cell = cells_[size_t(indent) + i];
    cell.ch = uint8_t(str[i]);
    if (attr != 0) cell.attr = attr;
  }
  return int32_t(str.size());
}

int32_t TDrawBuffer::MoveCStr(int32_t indent, std::string_view str, uint16_t attrs) {
  if (indent < 0) return 0;
  Ensure(indent + CStrLen(str));
  bool highlight = false;
  int32_t x = indent;
  for (char c : str) {
    if (c == '~') {
      highlight = !highlight;
      continue;
    }
    term::Cell& cell = cells_[size_t(x++)];
    cell.ch = uint8_t(c);
    // The high byte colours text between tildes, the low byte the rest: "~O~K" with 0x0301 gives O
    // attribute 3 and K attribute 1, and returns 2.
    const uint8_t attr = highlight ? uint8_t(attrs >> 8) : uint8_t(attrs & 0xFF);
    if (attr != 0) cell.attr = attr;
  }
  return x - indent;
}

void TDrawBuffer::MoveBuf(int32_t indent, std::span<const term::Cell> cells) {
  if (indent < 0) return;
  Ensure(indent + int32_t(cells.size()));
  std::copy(cells.begin(), cells.end(), cells_.begin() + indent);
}

void TDrawBuffer::PutAttribute(int32_t indent, uint8_t attr) {
  if (indent < 0) return;
  Ensure(indent + 1);
  // Stores 0 as well, unlike the Move methods that take an attribute.
  cells_[size_t(indent)].attr = attr;
}

void TDrawBuffer::PutChar(int32_t indent, uint8_t c) {
  if (indent < 0) return;
  Ensure(indent + 1);
  cells_[size_t(indent)].ch = c;
}

int32_t CStrLen(std::string_view str) {
  return int32_t(str.size() - size_t(std::count(str.begin(), str.end(), '~')));
}

uint8_t HotKey(std::string_view str) {
  const size_t tilde = str.find('~');
  // No tilde, a tilde at the very end or an empty "~~" all mean no hot key.
  if (tilde == std::string_view::npos || tilde + 1 >= str.size() || str[tilde + 1] == '~') return 0;
  const uint8_t c = uint8_t(str[tilde + 1]);
  return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c;
}

}  // namespace tv
