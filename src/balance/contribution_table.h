// Where a figure of the consolidated balance comes from: for a line of the report (an
// account, an analytic, a class total or the general total), one row per firm of the set
// with the firm's rounded amounts on that line and the columns 9 to 14 computed from them as
// the report computes a line, then the row of the sums, computed as the report computes the
// line from the summed amounts; it is the report's own line. Where the report rounds the sum
// of amounts that the firms hold with more decimals than the list shows, the rounding is
// given its own row, followed by the report's line. A total's rows add up the lines that the
// total adds up. A firm whose balance file changed or vanished since the run shows that
// instead of its figures.
//
// Also the list of the amounts the run left out, with the totals per firm.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "balance/consolidation_sources.h"
#include "print/report_rows.h"

namespace brolaj {

using TwelveAmounts = std::array<Scaled, 12>;

enum class ContributionRowKind { kFirm, kSum, kRounding, kReport };

struct ContributionRow {
  ContributionRowKind kind = ContributionRowKind::kFirm;
  std::string firm;  // the firm's path, or the row's label
  std::string name;  // the firm's name, when its "Firma.dat" has one
  std::optional<TwelveAmounts> amounts;  // none when `note` says why
  std::string note;
};

struct ContributionTable {
  std::string title;  // "Contributii: " + key + " " + name, or the total's label
  std::string key;    // the account's dotted key ("401.1"); empty for a total
  std::string name;   // the account's whole name, or the total's label ("TOTAL CLASA 4")
  std::vector<ContributionRow> rows;
};

// Columns 3 to 14 of a line from its six rounded amounts, as the report computes them.
TwelveAmounts LineColumns(const SixAmounts& six, uint16_t side);

// The contributions to the line of the report `line`.
ContributionTable ContributionsOf(const ConsolidationSources& sources, const ReportLineTarget& line);
// The contributions to the account `node` of the sum, whether the report shows it or not.
ContributionTable ContributionsOfAccount(const ConsolidationSources& sources, uint32_t node);

// The table as text lines (CP437), ready for a list file; `headerLines` and `fixedColumns`
// give what a report window keeps in place. The amount columns have the headers of the
// balance whose heading is `report` (the balance list's own), the usual ones without it.
struct TableText {
  std::vector<std::string> lines;
  int32_t headerLines = 0;
  int32_t fixedColumns = 0;
};
TableText ContributionText(const ContributionTable& table, int decimals, const ReportHeading& report = {});
// The same as report rows, for the exports, under the period, firms and column headers of
// `report`, the report's heading; every row carries the account's dotted key and whole name.
// A row without figures is left out of the rows and said under the table.
ReportTable ContributionReportTable(const ContributionTable& table, const ConsolidationSources& sources,
                                    const ReportHeading& report = {});

constexpr const char* kLeftOutTitle = "Sume neincluse";

// The amounts the run left out: one row per account, in the run's order, with the firm, the
// key and the six amounts rounded as the report rounds; then a total per firm of what is
// missing from the balance's totals, which add up synthetic accounts only: the firm's
// synthetic accounts left out. An analytic left out under an account that was added is
// noted "inclus in" that account (its amounts are missing from the analytic lines only), one
// under a left-out account "sub" that account. Column headers as ContributionText's.
TableText LeftOutText(const ConsolidationSources& sources, const ReportHeading& report = {});
// The same as report rows, in the columns of the text: the firm's path as the key, the
// account's key as the name (and as the dotted key), the note; the six amounts only.
ReportTable LeftOutReportTable(const ConsolidationSources& sources, const ReportHeading& report = {});

// The lines written to `fileName` (a DOS name) through a temporary file, CR LF after each;
// false when it could not be written.
bool WriteTextLines(const std::string& fileName, const std::vector<std::string>& lines);

}  // namespace brolaj
