// The web-page export on hand-built tables: texts escaped and shown as Unicode, amounts in
// the text report's form (negative, 0 and 18 decimals, with and without grouping), the rows'
// kinds and depths, the dotted key and whole name after the figures, a table's note column
// and filter, a standalone page, and an empty table.
#include "print/html_export.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using brolaj::ReportRow;
using brolaj::ReportRowKind;
using brolaj::ReportTable;
using brolaj::Scaled;

// Renders into memory, so the tests can match exact bytes of the page, line breaks included, in
// one string.
std::string Html(const ReportTable& table) {
  std::ostringstream out;
  brolaj::WriteHtml(table, out);
  return out.str();
}

// Sets just the first of the twelve amounts; a test that needs others assigns them on the returned
// row. An amount is a whole number of the smallest units shown, so 5 at two decimals reads 0,05.
ReportRow Row(ReportRowKind kind, int level, std::string key, std::string name, Scaled first = 0) {
  ReportRow row;
  row.kind = kind;
  row.level = level;
  row.key = std::move(key);
  row.name = std::move(name);
  row.amounts[0] = first;
  return row;
}

// The cells of the row whose key is `key`, between its <tr> and </tr>.
std::string RowOf(const std::string& html, const std::string& key) {
  // The closing tag is part of the pattern, so that "401" does not stop at the cell of "4011" or
  // "401112".
  const size_t cell = html.find("<td class=\"k\">" + key + "</td>");
  // An empty result begins with no tag, so a missing row fails the callers' prefix checks instead
  // of throwing from substr.
  if (cell == std::string::npos) return {};
  // Searches backwards from the cell to the tag that opens its row. The pattern stops short of the
  // closing bracket because the tag carries a class, which is what the callers check.
  const size_t start = html.rfind("<tr", cell);
  return html.substr(start, html.find("</tr>", cell) - start);
}

// The input bytes are in the program's code page, the expected ones in UTF-8. Byte 8F becomes Å
// (C3 85) as in standard code page 437, but 86 becomes the Romanian ă (C4 83) where the standard
// table has å, so a stock converter would fail here.
TEST(HtmlExport, EscapesEveryTextAndShowsCodePage437AsUnicode) {
  ReportTable table;
  table.heading.title = "Balan\x86 <b>";
  table.heading.period = "Luna 5 & 6";
  table.heading.firm = "Firma \"\x8F\" 'SRL'";
  // A line break in a column header turns into a br tag, while one inside a name or between two
  // signatures stays a plain newline, as the expected cells below show.
  table.heading.columnHeaders[0] = "Simbol\ncont";
  table.heading.columnHeaders[1] = "<Denumire>";
  table.heading.signatures = {"Director: <x> & y", "  Contabil"};
  table.rows = {Row(ReportRowKind::kAccount, 0, "401", "A \"b\" 'c'; <d> & e\nf\x86\x8F")};
  const std::string html = Html(table);

  EXPECT_NE(html.find("<title>Balan\xC4\x83 &lt;b&gt;</title>"), std::string::npos);
  EXPECT_NE(html.find("<h1>Balan\xC4\x83 &lt;b&gt;</h1>"), std::string::npos);
  EXPECT_NE(html.find("<p>Luna 5 &amp; 6</p>"), std::string::npos);
  EXPECT_NE(html.find("<p>Firma &quot;\xC3\x85&quot; &#39;SRL&#39;</p>"), std::string::npos);
  EXPECT_NE(html.find("<th class=\"k\">Simbol<br>cont</th><th class=\"n\">&lt;Denumire&gt;</th>"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"n\">A &quot;b&quot; &#39;c&#39;; &lt;d&gt; &amp; e\nf\xC4\x83\xC3\x85</td>"),
            std::string::npos);
  // All signatures share one cell, joined by newlines with their leading blanks kept, in the last
  // row of the body. It spans 16 columns: key, name, twelve amounts, dotted key and whole name.
  EXPECT_NE(html.find("<tr class=\"signatures\"><td colspan=\"16\">Director: &lt;x&gt; &amp; y\n  Contabil</td></tr>\n"
                      "</tbody>"),
            std::string::npos);
  // Looks for unescaped leftovers anywhere in the page, which also catches a text that is written
  // a second time in a place the checks above do not match.
  for (const char* raw : {"<b>", "<d>", "<x>", "<Denumire>", "& e", "\"b\""})
    EXPECT_EQ(html.find(raw), std::string::npos) << raw;
}

TEST(HtmlExport, ControlCodesShowTheirGlyphsAndNulIsABlank) {
  ReportTable table;
  // The length 6 is given because the NUL would otherwise end the text after "a". The literal is
  // split before "c" because c is a hex digit and would be read as part of the escape \x01.
  table.rows = {Row(ReportRowKind::kAccount, 0, "1", std::string("a\0b\x01" "c\x7F", 6))};
  EXPECT_NE(Html(table).find("<td class=\"n\">a b\xE2\x98\xBA" "c\xE2\x8C\x82</td>"), std::string::npos);
}

TEST(HtmlExport, AmountsAsTheTextReportWritesThem) {
  struct Case {
    int decimals;
    bool delimiters;
    Scaled value;
    const char* text;
  };
  // The delimiters flag changes both marks: with it, dots group the thousands and a comma starts
  // the decimals; without it there is no grouping and a dot. The last value is 1.234 × 10^21
  // units, which at 18 decimals is 1234; it is beyond 64 bits, so the factor 1000 is applied after
  // the conversion to Scaled.
  for (const Case& c : std::initializer_list<Case>{
           {2, true, -123456789, "-1.234.567,89"},
           {2, false, -123456789, "-1234567.89"},
           {2, true, 5, "0,05"},
           {0, false, 1234567, "1234567"},
           {0, true, -1234567, "-1.234.567"},
           {18, false, 1, "0.000000000000000001"},
           {18, true, Scaled(1'234'000'000'000'000'000LL) * 1000, "1.234,000000000000000000"},
       }) {
    ReportTable table;
    table.heading.decimals = c.decimals;
    table.heading.thousandsDelimiters = c.delimiters;
    ReportRow row = Row(ReportRowKind::kAccount, 0, "7", "x");
    // The value goes in the twelfth amount, so the eleven before it also check how a zero is
    // written at the same setting.
    row.amounts[11] = c.value;
    table.rows = {row};
    // A zero keeps all its decimals, "0,00" at two with delimiters, and has no decimal mark when
    // there are none.
    const std::string zero = c.decimals == 0 ? "0" : std::string("0") + (c.delimiters ? "," : ".") + std::string(size_t(c.decimals), '0');
    std::string cells;
    for (int i = 0; i < 11; ++i) cells += "<td>" + zero + "</td>";
    // Ending on the opening tag of the dotted key's cell proves that the value is the last figure
    // of the row.
    cells += "<td>" + std::string(c.text) + "</td><td class=\"t x\">";
    EXPECT_NE(Html(table).find("<td class=\"n\">x</td>" + cells), std::string::npos) << c.text;
  }
}

TEST(HtmlExport, RowsCarryTheirKindAndDepthAndTotalsAreBold) {
  ReportTable table;
  table.rows = {Row(ReportRowKind::kAccount, 0, "401", "Furnizori"),
                Row(ReportRowKind::kAnalytic, 1, "4011", "A"),
                Row(ReportRowKind::kAnalytic, 3, "401112", "B"),
                Row(ReportRowKind::kClassTotal, 0, "", "TOTAL  CLASA 4"),
                Row(ReportRowKind::kGeneralTotal, 0, "", " TOTAL GENERAL ")};
  const std::string html = Html(table);
  // rfind with position 0 matches at the very start or not at all, so it serves as a prefix check.
  // A row at level 0 has no level class.
  EXPECT_EQ(RowOf(html, "401").rfind("<tr class=\"account\">", 0), 0u);
  EXPECT_EQ(RowOf(html, "4011").rfind("<tr class=\"analytic level1\">", 0), 0u);
  EXPECT_EQ(RowOf(html, "401112").rfind("<tr class=\"analytic level3\">", 0), 0u);
  // Totals have an empty key, so RowOf could not tell them apart; they are searched in the whole
  // page. The double blank and the outer blanks of their names must survive.
  EXPECT_NE(html.find("<tr class=\"class-total\"><td class=\"k\"></td><td class=\"n\">TOTAL  CLASA 4</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr class=\"general-total\"><td class=\"k\"></td><td class=\"n\"> TOTAL GENERAL </td>"),
            std::string::npos);
  // Each depth is indented further; totals are bold.
  EXPECT_NE(html.find("tr.level1 td.k { padding-left: 1.5em; }"), std::string::npos);
  // The indent is the level plus half an em: 1.5em at level 1, 3.5em at level 3.
  EXPECT_NE(html.find("tr.level3 td.k { padding-left: 3.5em; }"), std::string::npos);
  EXPECT_NE(html.find("tr.class-total td { font-weight: bold;"), std::string::npos);
  EXPECT_NE(html.find("tr.general-total td { font-weight: bold;"), std::string::npos);
  // The key column is as wide as the longest key (6) with the deepest indent (3).
  EXPECT_NE(html.find("width: calc(7ch + 4em)"), std::string::npos);
}

TEST(HtmlExport, AStandalonePageForScreensPhonesAndPrinters) {
  const std::string html = Html(ReportTable{});
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"ro\">\n<head>\n<meta charset=\"utf-8\">\n", 0), 0u);
  for (const char* part : {"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
                           "thead th { position: sticky; top: 0;", ".k { position: sticky; left: 0;",
                           ".n { position: sticky; left: calc(5ch + 1em);", "thead { display: table-header-group; }",
                           ".scroll { overflow: auto;", "font-size: clamp("})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  // Each of these would make the page fetch or run something besides its own text and styles.
  for (const char* external : {"src=", "href=", "url(", "@import", "<script"})
    EXPECT_EQ(html.find(external), std::string::npos) << external;
  // An empty table: the page, its 14 header cells and no line.
  EXPECT_NE(html.find("<title>Balanta</title>"), std::string::npos);
  size_t headers = 0;
  // The pattern also matches the opening thead tag, which is why that one is part of the expected
  // count.
  for (size_t at = html.find("<th"); at != std::string::npos; at = html.find("<th", at + 1)) ++headers;
  EXPECT_EQ(headers, 17u);  // 14 cells, the dotted key and whole name, and <thead>
  EXPECT_NE(html.find("<tbody>\n</tbody>"), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 16), "</body>\n</html>\n");
}

TEST(HtmlExport, ColumnsSwitchedOffInTheListAreLeftOut) {
  ReportTable table;
  // The indexes run over key, name and then the amounts, so index 5 is "A4", the fourth amount.
  table.heading.columnHeaders = {"K", "N", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12"};
  table.heading.columnShown[0] = false;  // the key
  table.heading.columnShown[5] = false;  // the fourth amount
  table.heading.signatures = {"S"};
  ReportRow row = Row(ReportRowKind::kAccount, 0, "401", "Furnizori");
  // Amounts 1 to 12 make each figure name its own column, so the gap between 3 and 5 shows which
  // one was dropped.
  for (size_t c = 0; c < 12; ++c) row.amounts[c] = Scaled(c + 1);
  table.rows = {row};
  const std::string html = Html(table);
  EXPECT_NE(html.find("<tr><th class=\"n\">N</th><th>A1</th><th>A2</th><th>A3</th><th>A5</th>"), std::string::npos);
  EXPECT_NE(html.find("<tr class=\"account\"><td class=\"n\">Furnizori</td><td>1</td><td>2</td><td>3</td><td>5</td>"
                      "<td>6</td><td>7</td><td>8</td><td>9</td><td>10</td><td>11</td><td>12</td><td class=\"t x\"></td>"
                      "<td class=\"t x\"></td></tr>"),
            std::string::npos);
  // The key must be gone from the whole page, not just from its column.
  EXPECT_EQ(html.find("401"), std::string::npos);
  // Without the key column the name takes over the left edge, and right alignment starts at the
  // second cell.
  EXPECT_NE(html.find(".n { position: sticky; left: 0;"), std::string::npos);
  EXPECT_NE(html.find("td:nth-child(n+2) { text-align: right; }"), std::string::npos);
  // 16 columns less the two switched off.
  EXPECT_NE(html.find("<td colspan=\"14\">S</td>"), std::string::npos);
}

// The key and name as the text cuts them stay in their columns; the dotted key and the whole
// name follow the figures, left-aligned, on screen only: the printed page is the text's. A
// table with a note column has it after the name; the filter's note is under the firm.
TEST(HtmlExport, TheDottedKeyAndWholeNameFollowTheFiguresOnScreen) {
  ReportTable table;
  table.heading.columnHeaders[1] = "Denumire";
  table.heading.filter = "Filtru (Col.3: >0)";
  ReportRow row = Row(ReportRowKind::kAnalytic, 1, "4281", "Alte datorii si creante in leg", 7);
  row.dottedKey = "428.1";
  row.wholeName = "Alte datorii si creante in legatura cu personalul <&>";
  table.rows = {row};
  std::string html = Html(table);
  EXPECT_NE(html.find("<th class=\"x\">Cont</th><th class=\"x\">Denumirea intreaga</th></tr>"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"n\">Alte datorii si creante in leg</td><td>7</td>"), std::string::npos);
  EXPECT_NE(html.find("<td>0</td><td class=\"t x\">428.1</td><td class=\"t x\">Alte datorii si creante in legatura "
                      "cu personalul &lt;&amp;&gt;</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("td.t { text-align: left; }"), std::string::npos);
  EXPECT_NE(html.find("  .x { display: none; }"), std::string::npos) << "not printed";
  EXPECT_NE(html.find("<p>Filtru (Col.3: &gt;0)</p>\n</header>"), std::string::npos);

  // The note column appears once its header is set. It stands third, so the right-aligned figures
  // now begin at the fourth cell.
  table.heading.noteHeader = "Nota";
  table.rows[0].note = "inclus in 428";
  html = Html(table);
  EXPECT_NE(html.find("<th class=\"n\">Denumire</th><th>Nota</th><th>"), std::string::npos);
  EXPECT_NE(html.find("</td><td class=\"t\">inclus in 428</td><td>7</td>"), std::string::npos);
  EXPECT_NE(html.find("td:nth-child(n+4) { text-align: right; }"), std::string::npos);
}

}  // namespace
