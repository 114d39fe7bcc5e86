#include "print/html_export.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "print/cell_text.h"
#include "print/rows_in_parts.h"

namespace brolaj {
namespace {

constexpr int kMaxIndent = 20;  // deeper analytics are indented as this depth

// The style of the page. The key column's width is fixed (KEYW) so that the name column
// can stick right beside it (at NAMEL); amounts start at column FIRSTAMOUNT. Text columns
// past the name (class "t") are aligned left. Printing shows the whole table with its header
// on every page, as the text report has it: without the dotted key and the whole name (class
// "x"), which the screen and the programs reading the page get.
constexpr std::string_view kStyle = R"(body { font-family: system-ui, -apple-system, "Segoe UI", Roboto, sans-serif;
  font-size: clamp(12px, 2.4vw, 15px); margin: 0.8em; color: #111; background: #fff; }
h1 { font-size: 1.3em; margin: 0 0 0.2em; }
.heading p { margin: 0.1em 0; }
.scroll { overflow: auto; max-height: 85vh; border: 1px solid #999; -webkit-overflow-scrolling: touch; }
table { border-collapse: separate; border-spacing: 0; font-variant-numeric: tabular-nums; }
th, td { padding: 0.15em 0.5em; border-right: 1px solid #ccc; border-bottom: 1px solid #ddd;
  white-space: nowrap; background: #fff; }
thead th { position: sticky; top: 0; z-index: 2; background: #e8e8e8; text-align: center;
  vertical-align: bottom; border-bottom: 1px solid #888; }
.k { position: sticky; left: 0; z-index: 1; box-sizing: border-box; width: KEYW; min-width: KEYW;
  max-width: KEYW; overflow: hidden; }
.n { position: sticky; left: NAMEL; z-index: 1; }
thead .k, thead .n { z-index: 3; }
td:nth-child(n+FIRSTAMOUNT) { text-align: right; }
td.t { text-align: left; }
tr.class-total td { font-weight: bold; background: #f2f2f2; }
tr.general-total td { font-weight: bold; background: #e4e4e4; border-top: 2px solid #666; }
tr.signatures td { white-space: pre-wrap; text-align: left; border: 0; padding-top: 1.5em; }
@media (max-width: 600px) {  /* a phone: only the key stays in view, the figures get the room */
  .n { left: auto; }
  td.n { position: static; }
}
@page { size: A4 landscape; margin: 10mm; }
@media print {
  body { margin: 0; font-size: 6.5pt; }
  .scroll { overflow: visible; max-height: none; border: 0; }
  thead { display: table-header-group; }
  thead th, .k, .n { position: static; }
  td.n, td.t { white-space: normal; }
  .x { display: none; }
  tr { break-inside: avoid; }
  tr.signatures { break-before: avoid; }  /* the last lines of the table come with them */
}
)";

// The names must match the selectors in kStyle, such as tr.class-total; they use a hyphen, unlike
// the kind names of the CSV and JSON exports.
const char* RowClass(ReportRowKind kind) {
  switch (kind) {
    case ReportRowKind::kAccount: return "account";
    case ReportRowKind::kAnalytic: return "analytic";
    case ReportRowKind::kClassTotal: return "class-total";
    case ReportRowKind::kGeneralTotal: return "general-total";
  }
  return "account";
}

// `utf8` with &, <, >, " and ' written as character references.
void AppendEscaped(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      // The text goes through once, character by character, so the "&" of a reference just written
      // is not escaped again.
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

// A report text (code page 437) as escaped HTML.
void AppendText(std::string& out, std::string_view cp437) {
  if (PlainAsciiWithout<'&', '<', '>', '"', '\''>(cp437)) {  // most texts: nothing to escape or convert
    out.append(cp437);
    return;
  }
  AppendEscaped(out, CellText(cp437));
}

// A column header: its lines broken where the report breaks them.
void AppendHeader(std::string& out, std::string_view cp437) {
  size_t start = 0;
  for (;;) {
    const size_t end = cp437.find('\n', start);
    // Each line is escaped on its own and the <br> added between them, so the tag itself stays
    // markup: "Simbol\ncont" gives Simbol<br>cont.
    AppendText(out, cp437.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return;
    out += "<br>";
    start = end + 1;
  }
}

// The width of the key column: the longest key with its indent, or the longest header line.
std::string KeyWidth(const ReportTable& table) {
  // At least four characters, also for a table without rows.
  size_t chars = 4;
  int indent = 0;
  for (const ReportRow& row : table.rows) {
    // Keys are CP437, one byte per character, so the size in bytes is the number of characters.
    chars = std::max(chars, row.key.size());
    indent = std::max(indent, std::clamp(row.level, 0, kMaxIndent));
  }
  const std::string& header = table.heading.columnHeaders[0];
  size_t start = 0;
  for (;;) {
    const size_t end = header.find('\n', start);
    // Header lines are measured separately, because the header cell breaks at the same places.
    chars = std::max(chars, (end == std::string::npos ? header.size() : end) - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The em part covers the cell's padding, which box-sizing counts within the width: a key at
  // level 3 has 3.5em on the left and 0.5em on the right, together 3 + 1 = 4em. One ch is added as
  // slack, so 10 characters at level 3 give calc(11ch + 4em).
  return "calc(" + std::to_string(chars + 1) + "ch + " + std::to_string(indent + 1) + "em)";
}

void ReplaceAll(std::string& text, std::string_view name, const std::string& value) {
  // The search goes on after the inserted value, so a value that contained the placeholder could
  // not loop forever.
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
    text.replace(at, name.size(), value);
}

std::string Style(const ReportTable& table) {
  const std::array<bool, 14>& shown = table.heading.columnShown;
  std::string style(kStyle);
  const std::string width = KeyWidth(table);
  ReplaceAll(style, "KEYW", width);
  ReplaceAll(style, "NAMEL", shown[0] ? width : "0");
  const bool note = !table.heading.noteHeader.empty();
  ReplaceAll(style, "FIRSTAMOUNT", std::to_string(1 + int(shown[0]) + int(shown[1]) + int(note)));
  int deepest = 0;
  for (const ReportRow& row : table.rows) deepest = std::max(deepest, std::clamp(row.level, 0, kMaxIndent));
  for (int level = 1; level <= deepest; ++level)
    style += "tr.level" + std::to_string(level) + " td.k { padding-left: " + std::to_string(level) + ".5em; }\n";
  return style;
}

// A line of the table as a row of the page.
void AppendRow(std::string& line, const ReportHeading& heading, const ReportRow& row, int decimals) {
  char amount[kScaledTextMax];
  line += "<tr class=\"";
  line += RowClass(row.kind);
  const int level = std::clamp(row.level, 0, kMaxIndent);
  if (level > 0) line += " level" + std::to_string(level);
  line += "\">";
  if (heading.columnShown[0]) {
    line += "<td class=\"k\">";
    AppendText(line, row.key);
    line += "</td>";
  }
  if (heading.columnShown[1]) {
    line += "<td class=\"n\">";
    AppendText(line, row.name);
    line += "</td>";
  }
  if (!heading.noteHeader.empty()) {
    line += "<td class=\"t\">";
    AppendText(line, row.note);
    line += "</td>";
  }
  for (size_t c = 0; c < row.amounts.size(); ++c) {
    if (!heading.columnShown[c + 2]) continue;
    line += "<td>";
    line.append(amount, FormatScaled(amount, row.amounts[c], decimals, heading.thousandsDelimiters));
    line += "</td>";
  }
  line += "<td class=\"t x\">";
  AppendText(line, row.dottedKey);
  line += "</td><td class=\"t x\">";
  AppendText(line, row.wholeName);
  line += "</td></tr>\n";
}

}  // namespace

void WriteHtml(const ReportTable& table, std::ostream& out) {
  const ReportHeading& heading = table.heading;
  const int decimals = std::clamp(heading.decimals, 0, kMaxListDecimals);
  std::string page;
  page += "<!DOCTYPE html>\n<html lang=\"ro\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  AppendText(page, heading.title.empty() ? std::string_view("Balanta") : std::string_view(heading.title));
  page += "</title>\n<style>\n" + Style(table) + "</style>\n</head>\n<body>\n<header class=\"heading\">\n";
  if (!heading.title.empty()) {
    page += "<h1>";
    AppendText(page, heading.title);
    page += "</h1>\n";
  }
  for (const std::string* line : {&heading.period, &heading.firm, &heading.filter}) {
    if (line->empty()) continue;
    page += "<p>";
    AppendText(page, *line);
    page += "</p>\n";
  }
  page += "</header>\n<div class=\"scroll\">\n<table>\n<thead>\n<tr>";
  size_t columns = 0;
  const auto header = [&](const char* start, std::string_view text) {
    ++columns;
    page += start;
    AppendHeader(page, text);
    page += "</th>";
  };
  for (size_t c = 0; c < heading.columnHeaders.size(); ++c) {
    if (heading.columnShown[c]) header(c == 0 ? "<th class=\"k\">" : c == 1 ? "<th class=\"n\">" : "<th>",
                                       heading.columnHeaders[c]);
    if (c == 1 && !heading.noteHeader.empty()) header("<th>", heading.noteHeader);
  }
  header("<th class=\"x\">", kDottedKeyHeader);
  header("<th class=\"x\">", kWholeNameHeader);
  page += "</tr>\n</thead>\n<tbody>\n";
  out << page;

  WriteRowsInParts(table.rows.size(), out, [&](size_t from, size_t to, std::string& text) {
    for (size_t r = from; r < to; ++r) AppendRow(text, heading, table.rows[r], decimals);
  });

  // The signatures as the table's last row, so that a printed page never holds them alone.
  page.clear();
  if (!heading.signatures.empty()) {
    page += "<tr class=\"signatures\"><td colspan=\"" + std::to_string(std::max<size_t>(columns, 1)) + "\">";
    for (size_t i = 0; i < heading.signatures.size(); ++i) {
      if (i) page += '\n';
      AppendText(page, heading.signatures[i]);
    }
    page += "</td></tr>\n";
  }
  page += "</tbody>\n</table>\n</div>\n</body>\n</html>\n";
  out << page;
}

}  // namespace brolaj
