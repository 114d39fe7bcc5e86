// The report as CSV (RFC 4180) for spreadsheets: UTF-8 with a byte-order mark, lines ended by
// CR LF, one header record and one record per line of the report. The first field is the
// line's kind, the second its level, then the columns the text report prints (with a table's
// note column after the name), then the account's dotted key and whole name ("dotted_key",
// "whole_name"); amounts with the list's decimals and no thousands separators.
#pragma once

#include <ostream>

#include "print/report_rows.h"

namespace brolaj {

enum class CsvDialect {
  kComma,      // "," between fields, "." before decimals
  kExcelRo,    // ";" between fields, "," before decimals, as the Romanian regional settings
};

// A field is quoted when it holds a quote, a line break, a "," or a ";" (doubling its quotes).
void WriteCsv(const ReportTable& table, CsvDialect dialect, std::ostream& out);

}  // namespace brolaj
