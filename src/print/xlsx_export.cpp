/*
 * Turns a finished report table into a one-sheet workbook through libxlsxwriter. After checking
 * the row count and the decimals, WriteXlsxFile opens the workbook and drives a SheetWriter in a
 * fixed order: layout, heading, table rows, signatures. That order matters because the workbook
 * keeps only the current row in memory, so rows have to be written from top to bottom. Library
 * errors gather in one Outcome, and the workbook is closed whether or not one occurred.
 */
#include "print/xlsx_export.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <vector>

#include "print/cell_text.h"

namespace brolaj {
namespace {

// Rows 0 to 3 hold the title, the period, the firm and the note of the filters; row 4 the
// column headers.
constexpr lxw_row_t kHeaderRow = 4;
constexpr lxw_row_t kFirstRow = kHeaderRow + 1;
constexpr int kMaxOutlineLevel = 7;      // the deepest outline a spreadsheet keeps
// Caps both the indent format and the width allowed for it in Layout, so the two stay in step.
constexpr int kMaxIndent = 15;
constexpr double kMaxNameWidth = 52;

// What a sheet's column holds: one of the report's 14 columns (0 to 13), or one of these.
constexpr size_t kNoteColumn = 14;
constexpr size_t kDottedKeyColumn = 15;
constexpr size_t kWholeNameColumn = 16;
// Kinds index the widths in Layout, so a new kind needs this count raised. Kinds 2 to 13 are the
// amounts, found at index kind − 2 of a row's amounts.
constexpr size_t kColumnKinds = 17;

// Splits at each line feed and keeps empty pieces: "A\nB" gives "A" and "B", and an empty header
// gives one empty line, so the result has at least one element. On the last piece `end` is npos
// and substr cuts the oversized count to what is left.
std::vector<std::string> HeaderLines(const std::string& header) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = header.find('\n', start);
    lines.push_back(header.substr(start, end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// A column header as one cell: its lines in UTF-8, broken where the report breaks them.
std::string HeaderCell(const std::string& header) {
  std::string cell;
  const std::vector<std::string> lines = HeaderLines(header);
  for (size_t i = 0; i < lines.size(); ++i) cell += (i ? "\n" : "") + CellText(lines[i]);
  return cell;
}

// The first failure among the library's calls; later calls still run so the workbook is freed.
class Outcome {
 public:
  void operator()(lxw_error error) {
    if (error_ == LXW_NO_ERROR) error_ = error;
  }
  lxw_error Error() const { return error_; }

 private:
  lxw_error error_ = LXW_NO_ERROR;
};

class SheetWriter {
 public:
  // Keeps a reference to `heading`, which has to outlive the writer. The note column goes in right
  // after the name's place, even when the name itself is hidden, and the dotted key and whole name
  // close the sheet.
  SheetWriter(lxw_workbook* book, const ReportHeading& heading) : book_(book), heading_(heading) {
    for (size_t c = 0; c < 14; ++c) {
      if (heading.columnShown[c]) columns_.push_back(c);
      if (c == 1 && !heading.noteHeader.empty()) columns_.push_back(kNoteColumn);
    }
    columns_.push_back(kDottedKeyColumn);
    columns_.push_back(kWholeNameColumn);
    sheet_ = workbook_add_worksheet(book_, "Balanta");
    const std::string numberFormat = XlsxNumberFormat(heading.decimals, heading.thousandsDelimiters);
    title_ = workbook_add_format(book_);
    format_set_bold(title_);
    format_set_font_size(title_, 14);
    header_ = workbook_add_format(book_);
    format_set_bold(header_);
    format_set_text_wrap(header_);
    format_set_align(header_, LXW_ALIGN_CENTER);
    format_set_align(header_, LXW_ALIGN_VERTICAL_BOTTOM);
    format_set_bottom(header_, LXW_BORDER_THIN);
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
    amount_ = workbook_add_format(book_);
    format_set_num_format(amount_, numberFormat.c_str());
    boldAmount_ = workbook_add_format(book_);
    format_set_num_format(boldAmount_, numberFormat.c_str());
    format_set_bold(boldAmount_);
  }

  bool Ready() const { return sheet_ != nullptr; }

  // Needs the whole table before the first cell is written, since widths depend on every row,
  // including those of columns that are not shown.
  void Layout(const ReportTable& table) {
    // Widths from the longest text of each column, in characters.
    std::array<double, kColumnKinds> widths{};
    for (size_t c = 0; c < kColumnKinds; ++c)
      for (const std::string& line : HeaderLines(HeaderOf(c)))
        widths[c] = std::max(widths[c], double(line.size()));  // one byte a character
    // Keeping just the largest magnitude of each amount column means twelve figures are formatted
    // for measuring instead of one per cell.
    std::array<Scaled, 12> largest{};
    for (const ReportRow& row : table.rows) {
      // Two characters are reserved per indent level: a 7-character key at level 3 asks for 13.
      widths[0] = std::max(widths[0], double(row.key.size()) + 2 * std::clamp(row.level, 0, kMaxIndent));
      widths[1] = std::max(widths[1], double(row.name.size()));
      widths[kNoteColumn] = std::max(widths[kNoteColumn], double(row.note.size()));
      widths[kDottedKeyColumn] = std::max(widths[kDottedKeyColumn], double(row.dottedKey.size()));
      widths[kWholeNameColumn] = std::max(widths[kWholeNameColumn], double(row.wholeName.size()));
      for (size_t c = 0; c < 12; ++c) {
        const Scaled a = row.amounts[c];
        if (a > largest[c] || -a > largest[c]) largest[c] = a < 0 ? -a : a;
      }
    }
    // With 2 decimals and delimiters, a largest value of 153922305 reads "1.539.223,05", 12
    // characters, so the column asks for 13 and, unless its header is longer, is set to 15 below.
    for (size_t c = 0; c < 12; ++c) {
      // The widest figure: the largest magnitude, a sign, and the grouping the format adds.
      const double digits = double(ScaledText(largest[c], heading_.decimals, heading_.thousandsDelimiters).size()) + 1;
      widths[c + 2] = std::max(widths[c + 2], digits);
    }
    // Names and notes are free text, so one long entry could stretch the sheet; longer ones keep
    // their full text in the cell. Keys and amounts are not capped.
    for (const size_t c : {size_t(1), kNoteColumn, kWholeNameColumn}) widths[c] = std::min(widths[c], kMaxNameWidth);
    lxw_col_t frozen = 0;
    for (lxw_col_t j = 0; j < columns_.size(); ++j) {
      outcome_(worksheet_set_column(sheet_, j, j, std::max(widths[columns_[j]], 6.0) + 2, nullptr));
      // Kinds 0 and 1 come first in columns_, so counting those shown gives the number of leftmost
      // columns to freeze: 2, 1 or 0. The note column scrolls.
      frozen += columns_[j] < 2;  // key and name
    }

    worksheet_freeze_panes(sheet_, kFirstRow, frozen);
    worksheet_outline_settings(sheet_, LXW_TRUE, LXW_FALSE, LXW_TRUE, LXW_FALSE);  // summary rows above
    worksheet_set_landscape(sheet_);
    // One page wide; the 0 leaves the number of pages down open.
    worksheet_fit_to_pages(sheet_, 1, 0);
    outcome_(worksheet_repeat_rows(sheet_, kHeaderRow, kHeaderRow));
  }

  void Heading() {
    Text(0, 0, heading_.title, title_);
    Text(1, 0, heading_.period, nullptr);
    Text(2, 0, heading_.firm, nullptr);
    Text(3, 0, heading_.filter, nullptr);
    size_t lines = 1;
    for (const size_t c : columns_) lines = std::max(lines, HeaderLines(HeaderOf(c)).size());
    // Wrapped text needs an explicit height: if the longest header shown has three lines, the row
    // gets three default heights.
    outcome_(worksheet_set_row(sheet_, kHeaderRow, LXW_DEF_ROW_HEIGHT * double(lines), nullptr));
    for (lxw_col_t j = 0; j < columns_.size(); ++j)
      outcome_(worksheet_write_string(sheet_, kHeaderRow, j, HeaderCell(HeaderOf(columns_[j])).c_str(), header_));
  }

  // Called with rising `r`, because a row already left behind can no longer be changed.
  void Row(lxw_row_t r, const ReportRow& row) {
    const bool total = row.kind == ReportRowKind::kClassTotal || row.kind == ReportRowKind::kGeneralTotal;
    if (row.level > 0) {
      lxw_row_col_options options{};
      // Deeper levels share the last outline level: 9 becomes 7. Level 0 rows get no outline
      // options at all.
      options.level = uint8_t(std::min(row.level, kMaxOutlineLevel));
      outcome_(worksheet_set_row_opt(sheet_, r, LXW_DEF_ROW_HEIGHT, nullptr, &options));
    }
    lxw_format* amount = total ? boldAmount_ : amount_;
    for (lxw_col_t j = 0; j < columns_.size(); ++j) {
      switch (const size_t c = columns_[j]) {
        // Totals take the bold format in place of the indent, so a total's key starts at the left
        // edge whatever its level.
        case 0: Text(r, j, row.key, total ? bold_ : Indent(row.level)); break;
        case 1: Text(r, j, row.name, total ? bold_ : nullptr); break;
        case kNoteColumn: Text(r, j, row.note, total ? bold_ : nullptr); break;
        case kDottedKeyColumn: Text(r, j, row.dottedKey, total ? bold_ : nullptr); break;
        case kWholeNameColumn: Text(r, j, row.wholeName, total ? bold_ : nullptr); break;
        default:
          // Amounts are written as numbers, zero included, so that formulas can use them; the
          // decimals shown come from the cell format.
          outcome_(worksheet_write_number(sheet_, r, j, ScaledToDouble(row.amounts[c - 2], heading_.decimals), amount));
      }
    }
  }

  void Signatures(lxw_row_t first) {
    // An empty signature line writes no cell but still advances the row, leaving a gap.
    for (const std::string& line : heading_.signatures) Text(first++, 0, line, nullptr);
  }

  lxw_error Error() const { return outcome_.Error(); }

 private:
  // The header of a kind of column.
  const std::string& HeaderOf(size_t c) const {
    // Static because a reference is returned; a local string would be gone before the caller read
    // it.
    static const std::string dottedKey = kDottedKeyHeader, wholeName = kWholeNameHeader;
    if (c < 14) return heading_.columnHeaders[c];
    return c == kNoteColumn ? heading_.noteHeader : c == kDottedKeyColumn ? dottedKey : wholeName;
  }

  void Text(lxw_row_t r, lxw_col_t c, const std::string& cp437, lxw_format* format) {
    if (cp437.empty()) return;
    outcome_(worksheet_write_string(sheet_, r, c, CellText(cp437).c_str(), format));
  }

  // The format of an analytic's key: indented by its depth.
  lxw_format* Indent(int level) {
    // Creates a format the first time its depth occurs and reuses it afterwards, so there are at
    // most 15 however many rows the table has. Null stands for the default format.
    if (level <= 0) return nullptr;
    const auto depth = size_t(std::min(level, kMaxIndent));
    if (indents_.size() <= depth) indents_.resize(depth + 1, nullptr);
    if (!indents_[depth]) {
      indents_[depth] = workbook_add_format(book_);
      format_set_indent(indents_[depth], uint8_t(depth));
    }
    return indents_[depth];
  }

  // Not owned: WriteXlsxFile closes the workbook, which also frees the sheet and every format held
  // here, so none may be used after that.
  lxw_workbook* book_;
  const ReportHeading& heading_;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* title_ = nullptr;
  lxw_format* header_ = nullptr;
  lxw_format* bold_ = nullptr;
  lxw_format* amount_ = nullptr;
  lxw_format* boldAmount_ = nullptr;
  std::vector<size_t> columns_;  // the kinds of the sheet's columns, in order
  std::vector<lxw_format*> indents_;
  Outcome outcome_;
};

}  // namespace

// Builds a format code, in which the comma and the point are fixed symbols; the spreadsheet shows
// the separators of its own locale. Two decimals with delimiters give "#,##0.00".
std::string XlsxNumberFormat(int decimals, bool thousandsDelimiters) {
  std::string format = thousandsDelimiters ? "#,##0" : "0";
  if (decimals > 0) format += '.' + std::string(size_t(decimals), '0');
  return format;
}

double ScaledToDouble(Scaled scaled, int decimals) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // Both operands exact: one division rounds correctly. Otherwise the decimal text, read back.
  constexpr Scaled kExact = Scaled(1) << 53;
  // Integers up to 2^53 and powers of ten up to 10^22 have exact doubles, so 1235 at 2 decimals
  // becomes the double nearest to 12.35.
  if (scaled <= kExact && scaled >= -kExact && decimals >= 0 && decimals <= 22)
    return double(scaled) / kPowers[decimals];
  char text[kScaledTextMax];
  // Delimiters stay off because from_chars takes only a point as the decimal mark and would stop
  // at a thousands separator.
  const size_t length = FormatScaled(text, scaled, decimals, false);
  double value = 0;
  std::from_chars(text, text + length, value);
  return value;
}

// Returns nothing on success and the error text otherwise.
std::optional<std::string> WriteXlsxFile(const ReportTable& table, const std::string& linuxPath) {
  const ReportHeading& heading = table.heading;
  // Five rows above the table, one blank row below it, then the signatures: 100 table rows and 2
  // signatures need 108, the last at zero-based row 107.
  const size_t rowsNeeded = size_t(kFirstRow) + table.rows.size() + 1 + heading.signatures.size();
  if (rowsNeeded > LXW_ROW_MAX)
    return "the balance has " + std::to_string(table.rows.size()) +
           " lines, more than one spreadsheet sheet holds (" + std::to_string(LXW_ROW_MAX) + " rows)";
  // Checked before the writer exists, as its constructor already builds the number format from the
  // decimals.
  if (heading.decimals < 0 || heading.decimals > kMaxListDecimals)
    return "the list's decimals (" + std::to_string(heading.decimals) + ") are outside 0 to " +
           std::to_string(kMaxListDecimals);

  lxw_workbook_options options{};
  // Each row is flushed to a temporary file once a later one begins, which keeps memory low for
  // long tables but rules out going back to an earlier row.
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(linuxPath.c_str(), &options);
  if (!book) return "cannot start the workbook " + linuxPath + " (out of memory)";
  SheetWriter writer(book, heading);
  // Stands as the result if the worksheet could not be created; otherwise the writer's own outcome
  // replaces it.
  lxw_error error = LXW_ERROR_MEMORY_MALLOC_FAILED;
  if (writer.Ready()) {
    writer.Layout(table);
    writer.Heading();
    lxw_row_t r = kFirstRow;
    for (const ReportRow& row : table.rows) writer.Row(r++, row);
    writer.Signatures(r + 1);
    error = writer.Error();
  }
  const lxw_error closed = workbook_close(book);  // writes the file and frees the workbook
  // An error from writing the cells came first and is the one reported; the result of closing
  // counts only when there was none.
  if (error == LXW_NO_ERROR) error = closed;
  if (error != LXW_NO_ERROR) return "cannot write the workbook " + linuxPath + ": " + lxw_strerror(error);
  return std::nullopt;
}

}  // namespace brolaj
