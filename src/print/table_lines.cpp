/*
 * Builds the fixed lines of a list's table as strings with one byte per character, so that a
 * string's length is its printed width. RuleLine and ColumnNumbers walk the same columns and add
 * one closing character to each, which keeps their verticals aligned. TopLineFromHeader takes its
 * positions from a finished header line instead.
 */
#include "print/table_lines.h"

#include <algorithm>
#include <stdexcept>

namespace brolaj {
namespace {

constexpr char kVertical = '\xB3';          // "│", the border the header texts carry
constexpr char kDoubleHorizontal = '\xCD';  // "═" of the top line
constexpr std::string_view kSuiteWord = "PRAVON";

}  // namespace

// Widths 3 and 2 give 1 + 3 + 1 + 2 + 1 = 8 characters. The last column ends with the right
// character even when it is kind 3.
std::string RuleLine(const std::vector<TableColumn>& columns, const FrameSet& frames, char left, char junction,
                     char right, char fill) {
  if (columns.empty()) throw std::logic_error("a rule needs a column");
  std::string line(1, left);
  for (size_t i = 0; i < columns.size(); ++i) {
    line.append(size_t(columns[i].width), fill);
    if (i + 1 == columns.size()) {
      line += right;
    } else {
      line += columns[i].kind == 3 ? frames.DoubleVertical : junction;
    }
  }
  return line;
}

std::string WithSuiteWord(std::string line) {
  // The six letters start eight from the end and leave the last two characters: in a line of 20
  // they take positions 12 to 17.
  if (line.size() > 8) line.replace(line.size() - 8, kSuiteWord.size(), kSuiteWord);
  return line;
}

std::string TopLineFromHeader(std::string_view headerLine1, const FrameSet& frames) {
  std::string line(1, frames.DoubleTopLeft);
  size_t run = 0;
  bool anyJunction = false;
  for (size_t i = 1; i < headerLine1.size(); ++i) {
    if (headerLine1[i] == kVertical) {
      line.append(run, kDoubleHorizontal);
      line += frames.DoubleTopJunction;
      anyJunction = true;
      run = 0;
    } else {
      ++run;
    }
  }
  // Characters after the last vertical are dropped, so the line ends in a junction here. Without
  // one, this would overwrite the top-left corner.
  if (anyJunction) line.back() = frames.DoubleTopRight;
  return line;
}

std::string ColumnNumbers(const std::vector<TableColumn>& columns, const FrameSet& frames) {
  std::string line(1, kVertical);
  for (size_t i = 0; i < columns.size(); ++i) {
    std::string number = std::to_string(i + 1);
    if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
    const size_t numberWidth = size_t(columns[i].width / 2 + 1);
    if (number.size() < numberWidth) number.insert(0, numberWidth - number.size(), ' ');
    // Column 3 at width 10 is right-aligned in 6 characters, then gets 4 spaces. The resize also
    // cuts, so a narrow column keeps its exact width.
    number.resize(size_t(columns[i].width), ' ');
    line += number;
    line += columns[i].kind == 3 ? frames.DoubleVertical : kVertical;
  }
  return line;
}

std::string TextRow(std::string_view text, int listWidth) {
  // The 3 stands for the two characters in front and the closing border. The lower bound of 0
  // keeps a smaller listWidth from wrapping to a huge size.
  const size_t inner = size_t(std::max(listWidth - 3, 0));
  std::string line = "\xB3 ";
  line.append(text.substr(0, inner));
  line.resize(2 + inner, ' ');
  line += kVertical;
  return line;
}

}  // namespace brolaj
