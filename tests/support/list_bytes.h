// List settings files written out byte by byte, as another program of the suite lays them
// out: 439-byte column records and 58-byte characteristics records.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace list_bytes {

// A length-prefixed field of `max` characters: the length byte, the text, zeros to the end.
inline std::string Field(const std::string& text, size_t max) {
  return char(text.size()) + text + std::string(max - text.size(), '\0');
}

inline std::string Word(unsigned v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }

// DataType (4), ColumnWidth (1), TotalKind (1), five headers (5 x 76), Active (2), Filter (51).
inline std::string Column(const std::string& dataType, int width, int kind,
                          const std::array<std::string, 5>& headers, unsigned active, const std::string& filter) {
  std::string r = Field(dataType, 3) + char(width) + char(kind);
  for (const auto& h : headers) r += Field(h, 75);
  return r + Word(active) + Field(filter, 50);
}

// Condensed (2), LinesPerInch (2), Orientation, DecimalCount, Offset (1 each): the first seven
// bytes of every characteristics record.
inline std::string Layout(unsigned condensed, unsigned linesPerInch, int orientation, int decimals, int offset) {
  return Word(condensed) + Word(linesPerInch) + char(orientation) + char(decimals) + char(offset);
}

}  // namespace list_bytes
