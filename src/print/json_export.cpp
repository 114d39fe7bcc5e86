/*
 * Writes the report as a single JSON object in three steps: the heading up to the opened "lines"
 * array, the rows in parts through WriteRowsInParts, then the closing bracket and the signatures.
 * The steps share one output stream and must run in this order, as the last closes what the first
 * opened. Headers and rows apply the same columnShown flags, so their entries correspond.
 */
#include "print/json_export.h"

#include "print/cell_text.h"
#include "print/export_text.h"
#include "print/rows_in_parts.h"

namespace brolaj {
namespace {

// A JSON string of the CP437 text: quotes, backslashes and control characters escaped.
void AppendString(std::string& out, std::string_view cp437) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  if (PlainAsciiWithout<'"', '\\'>(cp437)) {  // nothing to escape
    out.append(cp437);
    out += '"';
    return;
  }
  for (const char c : CellText(cp437)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendStrings(std::string& out, const std::vector<std::string>& texts) {
  out += '[';
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ", ";
    AppendString(out, texts[i]);
  }
  out += ']';
}

// A line of the table as a JSON object, after the one before it unless it is the first.
void AppendLine(std::string& buffer, const ReportHeading& h, const ReportRow& row, bool first) {
  buffer += first ? "\n    {\"kind\": \"" : ",\n    {\"kind\": \"";
  buffer += ReportRowKindName(row.kind);
  buffer += "\", \"level\": ";
  AppendPlainAmount(buffer, row.level, 0, false);
  if (h.columnShown[0]) {
    buffer += ", \"key\": ";
    AppendString(buffer, row.key);
  }
  if (h.columnShown[1]) {
    buffer += ", \"name\": ";
    AppendString(buffer, row.name);
  }
  if (!h.noteHeader.empty()) {
    buffer += ", \"note\": ";
    AppendString(buffer, row.note);
  }
  buffer += ", \"amounts\": [";
  bool firstAmount = true;
  // Amount i belongs to column i + 2, after key and name. Hidden amounts are skipped without a
  // placeholder, so with key, name and note present the first amount written pairs with the fourth
  // entry of "columns".
  for (size_t i = 0; i < row.amounts.size(); ++i) {
    if (!h.columnShown[i + 2]) continue;
    // Amounts are written as strings, which keeps their decimals exactly as formatted, while the
    // level above is a bare number.
    buffer += firstAmount ? "\"" : ", \"";
    AppendPlainAmount(buffer, row.amounts[i], h.decimals, false);
    buffer += '"';
    firstAmount = false;
  }
  buffer += "], \"dotted_key\": ";
  AppendString(buffer, row.dottedKey);
  buffer += ", \"whole_name\": ";
  AppendString(buffer, row.wholeName);
  buffer += '}';
}

}  // namespace

void WriteJson(const ReportTable& table, std::ostream& out) {
  const ReportHeading& h = table.heading;
  std::string buffer = "{\n  \"title\": ";
  AppendString(buffer, h.title);
  buffer += ",\n  \"period\": ";
  AppendString(buffer, h.period);
  buffer += ",\n  \"firm\": ";
  AppendString(buffer, h.firm);
  buffer += ",\n  \"firms\": ";
  AppendStrings(buffer, h.firms);
  buffer += ",\n  \"filter\": ";
  AppendString(buffer, h.filter);
  buffer += ",\n  \"decimals\": " + std::to_string(h.decimals) + ",\n  \"columns\": [";
  bool first = true;
  const auto appendHeader = [&](const std::string& header) {
    buffer += first ? "{\"header\": " : ", {\"header\": ";
    AppendString(buffer, header);
    buffer += '}';
    first = false;
  };
  for (size_t column = 0; column < h.columnHeaders.size(); ++column) {
    if (h.columnShown[column]) appendHeader(h.columnHeaders[column]);
    // Tested apart from the name column's own flag, so the note header keeps its place even when
    // the name is hidden, as in AppendLine.
    if (column == 1 && !h.noteHeader.empty()) appendHeader(h.noteHeader);
  }
  buffer += "],\n  \"lines\": [";
  out.write(buffer.data(), std::streamsize(buffer.size()));
  // The buffer is used again for the end of the object, and without this the heading would be
  // written twice.
  buffer.clear();
  WriteRowsInParts(table.rows.size(), out, [&](size_t from, size_t to, std::string& text) {
    // r counts from the start of the table, not of the part, so a later part still begins with the
    // comma that separates it from the row before.
    for (size_t r = from; r < to; ++r) AppendLine(text, h, table.rows[r], r == 0);
  });
  // An empty table gives "[]" on one line; otherwise the bracket goes on a line of its own after
  // the last row.
  buffer += table.rows.empty() ? "],\n  \"signatures\": " : "\n  ],\n  \"signatures\": ";
  AppendStrings(buffer, h.signatures);
  buffer += "\n}\n";
  out.write(buffer.data(), std::streamsize(buffer.size()));
}

}  // namespace brolaj
