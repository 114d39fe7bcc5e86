// A small framed text table in code page 437 for the views that list figures of the balance:
// columns of fixed width, text on the left or figures on the right, single-line frames. The
// widths grow to the widest cell given before the lines are drawn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brolaj {

class TextTable {
 public:
  struct Column {
    std::vector<std::string> header;  // its header lines
    bool figures = false;             // right-aligned
  };

  explicit TextTable(std::vector<Column> columns);

  // A row of cells, one for each column (missing cells are blank); a cell longer than its
  // column widens the column. `rule`: a rule line goes before the row.
  void AddRow(std::vector<std::string> cells, bool rule = false);

  // The table's lines: top rule, header, rule, rows, bottom rule.
  std::vector<std::string> Lines() const;
  // The lines above the first row, and the width of the first `columns` columns with their
  // left frame, for a view that keeps them in place.
  size_t HeaderLineCount() const;
  size_t WidthOf(size_t columns) const;

 private:
  std::string Rule(char left, char junction, char right) const;
  std::string Cells(const std::vector<std::string>& cells) const;

  std::vector<Column> columns_;
  std::vector<size_t> widths_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<bool> rules_;
};

}  // namespace brolaj
