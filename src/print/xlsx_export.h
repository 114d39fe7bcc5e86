// The spreadsheet export of a report: a workbook with one sheet "Balanta" holding the report's
// heading, the columns its text prints under frozen header rows, then the dotted key and the
// whole name, the amounts as numbers in the list's number format, analytics as collapsible
// outline levels under their account, bold totals and the signatures under the table.
#pragma once

#include <optional>
#include <string>

#include "print/report_rows.h"

namespace brolaj {

// Writes the workbook of `table` at `linuxPath`; none on success, otherwise the reason. On
// failure the path may hold part of a workbook: callers write to a temporary name and rename.
std::optional<std::string> WriteXlsxFile(const ReportTable& table, const std::string& linuxPath);

// The spreadsheet number format of a list's amounts: "#,##0.00" for 2 decimals with
// thousands grouped, "0" for 0 decimals without.
std::string XlsxNumberFormat(int decimals, bool thousandsDelimiters);

// The number nearest to scaled / 10^decimals.
double ScaledToDouble(Scaled scaled, int decimals);

}  // namespace brolaj
