// The windows on where the consolidated balance's figures come from. On the report window of
// a balance just made, Enter or a double click on a line of an account, an analytic or a
// total opens "Contributii: ..." with each firm's part of it; and when the run left amounts
// out, "Sume neincluse" opens beside the report. Both are report windows on list files of
// the data directory ("Contrib.txt", "Neinclus.txt"), rewritten for each window opened, and
// offer their figures to the report window's export under their own name ("Contrib-401_1",
// "Neinclus").
#pragma once

#include <memory>

#include "balance/contribution_table.h"
#include "balance/consolidation_sources.h"
#include "print/export_dialog.h"
#include "print/report_rows.h"

namespace brolaj {

class ReportWindow;

constexpr const char* kContributionsFile = "Contrib.txt";
constexpr const char* kLeftOutFile = "Neinclus.txt";

// Makes `report`, the window on the balance that `sources` describes, open the contributions
// of its chosen line (chosen on a rule or a header line: of the next line below it with
// figures), and opens the left-out window beside it when amounts were left out. `table`, the
// report's rows when kept, gives the windows its column headers and the exports its period
// and firms.
void ShowBalanceSources(ReportWindow& report, std::shared_ptr<const ConsolidationSources> sources,
                        std::shared_ptr<const ReportTable> table = nullptr);

// How the export dialog of the contributions `table` names them: "Export contributii 401.1",
// the file "Contrib-401_1".
ExportSubject ContributionsSubject(const ContributionTable& table);

// Writes `text` to `fileName` in the data directory and shows it in a report window titled
// `title` that exports `rows` as `subject`; none when the file cannot be written (said).
ReportWindow* ShowTableWindow(const TableText& text, ReportTable rows, const std::string& fileName,
                              const std::string& title, ExportSubject subject);

// The contributions window of the report line `textLine`; nothing for a line without figures.
void OpenContributions(const ConsolidationSources& sources, int64_t textLine, const ReportHeading& report = {});

}  // namespace brolaj
