#include "print/csv_export.h"

#include <algorithm>

#include "print/cell_text.h"
#include "print/export_text.h"
#include "print/rows_in_parts.h"

namespace brolaj {
namespace {

void AppendField(std::string& out, std::string_view cp437, char separator) {
  out += separator;
  // The characters that call for quotes are ASCII and stay what they are in the cell's text;
  // a carriage return does not stay (it shows as its symbol), so it calls for none.
  const bool quoted =
      std::any_of(cp437.begin(), cp437.end(), [](char c) { return c == '"' || c == ',' || c == ';' || c == '\n'; });
  if (!quoted) {
    AppendCellText(out, cp437);
    return;
  }
  const std::string text = CellText(cp437);
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// A line of the table as a record, its amounts with a decimal comma for Excel's Romanian
// settings (`ro`).
void AppendLine(std::string& buffer, const ReportHeading& h, const ReportRow& row, char separator, bool ro) {
  buffer += ReportRowKindName(row.kind);
  buffer += separator;
  AppendPlainAmount(buffer, row.level, 0, false);
  if (h.columnShown[0]) AppendField(buffer, row.key, separator);
  if (h.columnShown[1]) AppendField(buffer, row.name, separator);
  if (!h.noteHeader.empty()) AppendField(buffer, row.note, separator);
  for (size_t i = 0; i < row.amounts.size(); ++i) {
    if (!h.columnShown[i + 2]) continue;
    buffer += separator;
    AppendPlainAmount(buffer, row.amounts[i], h.decimals, ro);
  }
  AppendField(buffer, row.dottedKey, separator);
  AppendField(buffer, row.wholeName, separator);
  buffer += "\r\n";
}

}  // namespace

void WriteCsv(const ReportTable& table, CsvDialect dialect, std::ostream& out) {
  const bool ro = dialect == CsvDialect::kExcelRo;
  const char separator = ro ? ';' : ',';
  const ReportHeading& h = table.heading;
  std::string buffer = "\xEF\xBB\xBF" "kind";
  buffer += separator;
  buffer += "level";
  for (size_t column = 0; column < h.columnHeaders.size(); ++column) {
    if (h.columnShown[column]) AppendField(buffer, h.columnHeaders[column], separator);
    if (column == 1 && !h.noteHeader.empty()) AppendField(buffer, h.noteHeader, separator);
  }
  buffer += separator;
  buffer += "dotted_key";
  buffer += separator;
  buffer += "whole_name\r\n";
  out.write(buffer.data(), std::streamsize(buffer.size()));
  WriteRowsInParts(table.rows.size(), out, [&](size_t from, size_t to, std::string& text) {
    for (size_t r = from; r < to; ++r) AppendLine(text, h, table.rows[r], separator, ro);
  });
}

}  // namespace brolaj
