// The fixed lines of a list's table, drawn with the frame characters over the printed
// columns: the horizontal rules, the top line that follows the first header line, the line of
// column numbers, the suite word on the closing line, and full-width text rows. Column kinds
// are the total kinds of the column records; a kind-3 column ("cu tot, marcata") is closed by
// the double vertical in rules and in the column numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "print/frame_set.h"

namespace brolaj {

struct TableColumn {
  int width = 0;
  uint8_t kind = 0;
};

// Left, then each column's width of Fill closed by Junction (the double vertical after a
// kind-3 column), the last column closed by Right instead. Needs at least one column.
std::string RuleLine(const std::vector<TableColumn>& columns, const FrameSet& frames, char left, char junction,
                     char right, char fill);

// A closing line longer than 8 characters carries the suite word "PRAVON" in front of its last
// fill character and corner.
std::string WithSuiteWord(std::string line);

// The double top-left corner, then for each piece of the first header line (its first
// character left out) that ends with "│": a ═ per character before the "│" and a double top
// junction; the last junction becomes the double top-right corner.
std::string TopLineFromHeader(std::string_view headerLine1, const FrameSet& frames);

// "│", then each column's number, two digits right-aligned in width div 2 + 1 characters,
// filled with spaces (and cut) to the width, closed by "│" (the double vertical for kind 3).
std::string ColumnNumbers(const std::vector<TableColumn>& columns, const FrameSet& frames);

// "│ " + the text padded with spaces and cut to listWidth − 3 + "│".
std::string TextRow(std::string_view text, int listWidth);

}  // namespace brolaj
