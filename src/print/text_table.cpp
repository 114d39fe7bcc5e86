/*
 * Collects rows of text cells and draws them as a framed table. The constructor and AddRow keep
 * widths_ at the longest header line or cell of each column, and Lines pads to those widths only
 * when it is called. Rows can therefore come in any order of length, but lines and widths taken
 * before the last AddRow may be out of date.
 */
#include "print/text_table.h"

#include <algorithm>

namespace brolaj {

namespace {

constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';

size_t HeaderDepth(const std::vector<TextTable::Column>& columns) {
  size_t depth = 0;
  for (const TextTable::Column& c : columns) depth = std::max(depth, c.header.size());
  return depth;
}

}  // namespace

TextTable::TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {
  for (const Column& c : columns_) {
    // A column whose header is empty still gets one character between its frames.
    size_t width = 1;
    for (const std::string& line : c.header) width = std::max(width, line.size());
    widths_.push_back(width);
  }
}

void TextTable::AddRow(std::vector<std::string> cells, bool rule) {
  // Missing cells become empty and surplus ones are dropped, so the index below stays inside
  // widths_.
  cells.resize(columns_.size());
  for (size_t i = 0; i < cells.size(); ++i) widths_[i] = std::max(widths_[i], cells[i].size());
  rows_.push_back(std::move(cells));
  rules_.push_back(rule);
}

std::string TextTable::Rule(char left, char junction, char right) const {
  std::string line(1, left);
  for (size_t i = 0; i < widths_.size(); ++i) {
    line.append(widths_[i], kHorizontal);
    line += i + 1 < widths_.size() ? junction : right;
  }
  return line;
}

std::string TextTable::Cells(const std::vector<std::string>& cells) const {
  std::string line(1, kVertical);
  for (size_t i = 0; i < widths_.size(); ++i) {
    const std::string_view cell = i < cells.size() ? std::string_view(cells[i]) : std::string_view();
    // widths_ already covers every header line and stored cell, so the subtraction cannot go below
    // zero. A figure of 4 characters in a column of 7 gets 3 spaces in front.
    const std::string pad(widths_[i] - cell.size(), ' ');
    if (columns_[i].figures) {
      line.append(pad).append(cell);
    } else {
      line.append(cell).append(pad);
    }
    line += kVertical;
  }
  return line;
}

std::vector<std::string> TextTable::Lines() const {
  std::vector<std::string> lines;
  lines.push_back(Rule('\xDA', '\xC2', '\xBF'));
  for (size_t h = 0; h < HeaderDepth(columns_); ++h) {
    std::vector<std::string> cells;
    // Headers are aligned at the top: a shorter one is blank in the lower header lines.
    for (const Column& c : columns_) cells.push_back(h < c.header.size() ? c.header[h] : "");
    lines.push_back(Cells(cells));
  }
  lines.push_back(Rule('\xC3', '\xC5', '\xB4'));
  for (size_t r = 0; r < rows_.size(); ++r) {
    // The first row already follows the rule under the header, so its own is left out.
    if (rules_[r] && r > 0) lines.push_back(Rule('\xC3', '\xC5', '\xB4'));
    lines.push_back(Cells(rows_[r]));
  }
  lines.push_back(Rule('\xC0', '\xC1', '\xD9'));
  return lines;
}

// The 2 counts the top rule and the rule under the header.
size_t TextTable::HeaderLineCount() const { return 2 + HeaderDepth(columns_); }

// Each column adds its width and its closing frame: widths 5 and 8 give 1 + 6 + 9 = 16.
size_t TextTable::WidthOf(size_t columns) const {
  size_t width = 1;
  for (size_t i = 0; i < columns && i < widths_.size(); ++i) width += widths_[i] + 1;
  return width;
}

}  // namespace brolaj
