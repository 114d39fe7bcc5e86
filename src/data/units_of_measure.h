// The suite's units of measure, entry 0 the placeholder for a unit not given and entries 1
// to 10 the units themselves, each a text of exactly 3 CP437 characters. "UM.Dat" in the data
// directory is a text file with one unit per line; line k gives entry k, padded with spaces
// and cut to 3 characters. A line is taken only when the file goes on after it, so its last
// line never replaces an entry (the suite's modules that write the file must agree).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace brolaj {

constexpr size_t kUnitCount = 11;
constexpr size_t kUnitWidth = 3;

// "???", " m ", "kg ", "buc", "l  ", "m3 ", "m2 ", " t ", "hl ", "box", "lei" until loaded.
extern std::array<std::string, kUnitCount> UnitsOfMeasure;
std::array<std::string, kUnitCount> DefaultUnitsOfMeasure();

// The units that the text `bytes` of "UM.Dat" gives over `units`: lines end with CR LF or LF,
// a byte 0x1A ends the text as DOS's end-of-file mark does, and only the first 20 characters
// of a line are read.
void ApplyUnitsOfMeasure(std::string_view bytes, std::array<std::string, kUnitCount>& units);

// Reads "UM.Dat"; a file that cannot be opened leaves the units as they are. Only the start
// of the file that can hold the ten lines is read, whatever its size.
void LoadUnitsOfMeasure();

}  // namespace brolaj
