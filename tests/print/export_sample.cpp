// Writes a hand-built balance table as a workbook or a web page, for the checks that read
// the files back with real readers (tests/print/check_xlsx.py, check_html_print.sh):
//
//   export_sample xlsx|html small|plain|fine|long|codes|notes FILE
//
// small: two classes, analytics two levels deep, names that need escaping, code page 437
//        letters, a negative amount, 2 decimals grouped in thousands, dotted keys and whole
//        names (one longer than its cut name);
// plain: 0 decimals without grouping, a large negative amount, two columns switched off;
// fine:  18 decimals;
// long:  300 accounts of class 5 and their total, enough for several printed pages;
// codes: a name with every code from 0 to 255;
// notes: the left-out list's form, firm, account and note before six amounts, under a filter.
#include <cstdio>
#include <fstream>
#include <string>

#include "print/html_export.h"
#include "print/report_rows.h"
#include "print/xlsx_export.h"

namespace {

using brolaj::ReportRow;
using brolaj::ReportRowKind;
using brolaj::ReportTable;
using brolaj::Scaled;

ReportTable Heading(int decimals, bool thousands) {
  ReportTable table;
  table.heading.title = "Balanta consolidat\x86";
  table.heading.period = "Luna 5 anul 2026";
  table.heading.firm = "Grup \x8F & \"Fiii\" <SRL>";
  table.heading.firms = {"Firma A", "Firma B"};
  table.heading.columnHeaders = {"Simbol\ncont", "Denumire cont", "Sold initial\nDebit", "Sold initial\nCredit",
                                 "Rulaj anterior\nDebit", "Rulaj anterior\nCredit", "Rulaj luna\nDebit",
                                 "Rulaj luna\nCredit", "Rulaj cumulat\nDebit", "Rulaj cumulat\nCredit",
                                 "Total sume\nDebit", "Total sume\nCredit", "Sold final\nDebit", "Sold final\nCredit"};
  table.heading.decimals = decimals;
  table.heading.thousandsDelimiters = thousands;
  table.heading.signatures = {"Director,                 Contabil sef,", "   <semnatura> & stampila"};
  return table;
}

ReportRow Row(ReportRowKind kind, int level, std::string key, std::string name, std::array<Scaled, 12> amounts) {
  ReportRow row;
  row.kind = kind;
  row.level = level;
  row.key = std::move(key);
  row.name = std::move(name);
  row.amounts = amounts;
  return row;
}

// `row` with its dotted key and whole name.
ReportRow Whole(ReportRow row, std::string dottedKey, std::string wholeName) {
  row.dottedKey = std::move(dottedKey);
  row.wholeName = std::move(wholeName);
  return row;
}

// Amounts in hundredths; the figures are in check_xlsx.py as decimal text.
ReportTable Small() {
  ReportTable table = Heading(2, true);
  using K = ReportRowKind;
  const std::array<Scaled, 12> a101 = {0, 100000000, 0, 0, 0, 2500050, 0, 2500050, 0, 102500050, 0, 102500050};
  const std::array<Scaled, 12> a401 = {0, 50000, 120000, 300000, -5025, 0, 114975, 300000, 114975, 350000, 0, 235025};
  table.rows = {
      Whole(Row(K::kAccount, 0, "101", "Capital \"social\"; <subscris> & v\x86rsat", a101), "101",
            "Capital \"social\"; <subscris> & v\x86rsat integral"),
      Whole(Row(K::kClassTotal, 0, "", "TOTAL  CLASA 1", a101), "", "TOTAL  CLASA 1"),
      Whole(Row(K::kAccount, 0, "401", "Furnizori\nnoi", a401), "401", "Furnizori\nnoi"),
      Whole(Row(K::kAnalytic, 1, "4011", "Furnizor \x8F",
                {0, 30000, 120000, 200000, 0, 0, 120000, 200000, 120000, 230000, 0, 110000}),
            "401.1", "Furnizor \x8F"),
      Whole(Row(K::kAnalytic, 2, "40111", "Sub-furnizor 'x'", {0, 10000, 0, 0, 0, 0, 0, 0, 0, 10000, 0, 10000}),
            "401.1.1", "Sub-furnizor 'x'"),
      Whole(Row(K::kClassTotal, 0, "", "TOTAL  CLASA 4", a401), "", "TOTAL  CLASA 4"),
      Whole(Row(K::kGeneralTotal, 0, "", " TOTAL GENERAL ",
                {0, 100050000, 120000, 300000, -5025, 2500050, 114975, 2800050, 114975, 102850050, 0, 102735075}),
            "", "TOTAL GENERAL"),
  };
  return table;
}

ReportTable Plain() {
  ReportTable table = Heading(0, false);
  table.heading.columnShown[3] = false;  // opening credit and final credit switched off
  table.heading.columnShown[13] = false;
  const std::array<Scaled, 12> a = {-1234567890123, 0, 0, 0, 0, 0, 0, 0, -1234567890123, 0, -1234567890123, 0};
  table.rows = {Row(ReportRowKind::kAccount, 0, "5121", "Banca", a),
                Row(ReportRowKind::kGeneralTotal, 0, "", " TOTAL GENERAL ", a)};
  return table;
}

ReportTable Fine() {
  ReportTable table = Heading(18, true);
  const Scaled units = Scaled(1'000'000'000'000'000'000LL);  // one at 18 decimals
  const std::array<Scaled, 12> a = {1, 12 * units + 345678901234567890LL, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  table.rows = {Row(ReportRowKind::kAccount, 0, "7", "Venituri", a)};
  return table;
}

// One account whose name holds every code from 0 to 255.
ReportTable Codes() {
  ReportTable table = Heading(2, true);
  std::string name;
  for (int code = 0; code < 256; ++code) name.push_back(char(code));
  table.rows = {Row(ReportRowKind::kAccount, 0, "1", name, {})};
  return table;
}

// Firm, account, note and the six amounts, as the left-out list has them, under a filter.
ReportTable Notes() {
  ReportTable table = Heading(2, true);
  table.heading.columnHeaders[0] = "Firma";
  table.heading.columnHeaders[1] = "Cont";
  table.heading.noteHeader = "Nota";
  table.heading.filter = "Filtru (Col.3: >0)";
  for (size_t c = 8; c < 14; ++c) table.heading.columnShown[c] = false;
  ReportRow left = Whole(Row(ReportRowKind::kAccount, 0, "..\\F2", "401.3", {0, 0, 0, 0, 0, 5000}), "401.3", "");
  left.note = "inclus in 401";
  table.rows = {left, Row(ReportRowKind::kGeneralTotal, 0, "TOTAL ..\\F2", "", {})};
  return table;
}

// Account 5000 + i has i units of opening debit and 1.01 x i of month credit, i = 1 to 300:
// the total is 45 150,00 and 45 601,50.
ReportTable Long() {
  ReportTable table = Heading(2, true);
  std::array<Scaled, 12> total{};
  for (int i = 1; i <= 300; ++i) {
    std::array<Scaled, 12> a{};
    a[0] = i * 100;
    a[5] = i * 101;
    for (size_t c = 0; c < 12; ++c) total[c] += a[c];
    table.rows.push_back(Row(ReportRowKind::kAccount, 0, std::to_string(5000 + i), "Cont " + std::to_string(i), a));
  }
  table.rows.push_back(Row(ReportRowKind::kClassTotal, 0, "", "TOTAL  CLASA 5", total));
  table.rows.push_back(Row(ReportRowKind::kGeneralTotal, 0, "", " TOTAL GENERAL ", total));
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: export_sample xlsx|html small|plain|fine|long|codes|notes FILE\n");
    return 2;
  }
  const std::string format = argv[1], kind = argv[2], file = argv[3];
  ReportTable table;
  if (kind == "small") table = Small();
  else if (kind == "plain") table = Plain();
  else if (kind == "fine") table = Fine();
  else if (kind == "long") table = Long();
  else if (kind == "codes") table = Codes();
  else if (kind == "notes") table = Notes();
  else return 2;
  if (format == "xlsx") {
    if (auto error = brolaj::WriteXlsxFile(table, file)) {
      std::fprintf(stderr, "%s\n", error->c_str());
      return 1;
    }
    return 0;
  }
  if (format != "html") return 2;
  std::ofstream out(file, std::ios::binary);
  brolaj::WriteHtml(table, out);
  out.close();
  return out ? 0 : 1;
}
