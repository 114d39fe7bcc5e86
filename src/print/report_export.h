// The exports of a report kept as a ReportTable: the formats, the writing to a stream, and the
// writing of a file, which goes to a temporary file beside it and replaces it only when whole,
// so a failure (a missing or read-only directory, a full disk) leaves no half-written file.
//
//   if (!ExportReportFile(table, ExportFormat::kCsv, "Balanta.csv")) ...  // already said why
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/dos/output_target.h"
#include "print/report_rows.h"

namespace brolaj {

enum class ExportFormat : uint8_t {
  kXlsx,        // a workbook for spreadsheets
  kCsv,         // CSV with "," and "."
  kCsvExcelRo,  // CSV with ";" and "," as the Romanian regional settings expect
  kHtml,        // one standalone page
  kJson,        // for other programs
};

// The format's name as the command line takes it ("xlsx", "csv", "csv-ro", "html", "json").
const char* ExportFormatName(ExportFormat format);
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);
// The extension of its files, with the dot (".xlsx", ".csv", ".html", ".json").
const char* ExportExtension(ExportFormat format);
// Whether the format can be written to a stream (every one but the workbook).
bool ExportsToStream(ExportFormat format);

// Writes `table` in a format that ExportsToStream; false for the workbook.
bool WriteReportExport(const ReportTable& table, ExportFormat format, std::ostream& out);

// Writes `table` as the file `fileName` (a DOS name), replacing the file it may replace. On a
// failure says why through the user interface, removes what it wrote and returns false.
bool ExportReportFile(const ReportTable& table, ExportFormat format, const std::string& fileName);

// The whole export of `table`, the workbook too (made in a private scratch file); none when
// it could not be made, which was said.
std::optional<std::string> ExportBytes(const ReportTable& table, ExportFormat format);

// Writes `table` where a user-named `target` of kind kFile or kStream leads: the file through
// ExportReportFile, the stream with the export made whole first. False when it failed (said).
bool ExportToTarget(const ReportTable& table, ExportFormat format, const dos::OutputTarget& target);

}  // namespace brolaj
