/*
 * Opens the windows that explain a consolidated balance: the contributions to a chosen line and
 * the list of left-out amounts. ShowBalanceSources hooks the report's viewer; a choice is moved to
 * a line with figures, its table is built, and ShowTableWindow writes the text to a list file,
 * shows that file and attaches the rows for export. The text and the export rows come from the
 * same table, so window and export agree.
 */
#include "balance/contribution_windows.h"

#include <algorithm>

#include "balance/contribution_table.h"
#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "print/list_engine.h"
#include "print/report_viewer.h"
#include "print/report_window.h"
#include "print/show_text_file.h"
#include "ui/message_box.h"

namespace brolaj {

namespace {

// The line of the report at `textLine` or, when that line stands for no figures (a rule, a
// page mark), the next one below it that does; none after the last.
const ReportLineTarget* TargetFrom(const ConsolidationSources& sources, int64_t textLine) {
  const auto& lines = sources.Lines();
  // The binary search needs the lines sorted by textLine. With targets at 5 and 9, a choice on 7
  // gives 9, and one on 10 gives none.
  const auto at = std::lower_bound(lines.begin(), lines.end(), textLine,
                                   [](const ReportLineTarget& line, int64_t t) { return line.textLine < t; });
  return at != lines.end() ? &*at : nullptr;
}

}  // namespace

ReportWindow* ShowTableWindow(const TableText& text, ReportTable rows, const std::string& fileName,
                              const std::string& title, ExportSubject subject) {
  // The window shows the file, so writing comes first; a failure is reported here and callers only
  // test for null.
  if (!WriteTextLines(fileName, text.lines)) {
    MessageBox("Nu pot scrie fisierul:\r\x03" + fileName, mfError | mfOKButton);
    return nullptr;
  }
  ReportWindow* window = ShowTextFile(ReportWindowHint, fileName, text.headerLines, text.fixedColumns);
  if (window) {
    window->title = title.substr(0, 79);
    window->SetExportTable(std::make_shared<const ReportTable>(std::move(rows)));
    window->SetExportSubject(std::move(subject));
    window->DrawView();
  }
  return window;
}

ExportSubject ContributionsSubject(const ContributionTable& table) {
  const std::string what = table.key.empty() ? table.name : table.key;
  return {"Export contributii " + what, "Contrib-" + ExportNamePart(what),
          "Contributiile la " + what + " s-au exportat in"};
}

void OpenContributions(const ConsolidationSources& sources, int64_t textLine, const ReportHeading& report) {
  const ReportLineTarget* line = sources.LineAt(textLine);
  if (!line) return;
  const ContributionTable table = ContributionsOf(sources, *line);
  ShowTableWindow(ContributionText(table, sources.Decimals(), report), ContributionReportTable(table, sources, report),
            kContributionsFile, table.title, ContributionsSubject(table));
}

void ShowBalanceSources(ReportWindow& report, std::shared_ptr<const ConsolidationSources> sources,
                        std::shared_ptr<const ReportTable> table) {
  if (!sources) return;
  // The handler holds its own shared pointers, which keep sources and table alive for choices made
  // after this function has returned.
  report.Viewer()->OnChoose([sources, table](int64_t line) {
    if (const ReportLineTarget* target = TargetFrom(*sources, line))
      OpenContributions(*sources, target->textLine, table ? table->heading : ReportHeading());
  });
  if (sources->LeftOut().empty()) return;
  const ReportHeading heading = table ? table->heading : ReportHeading();
  if (ShowTableWindow(LeftOutText(*sources, heading), LeftOutReportTable(*sources, heading), kLeftOutFile, kLeftOutTitle,
                {"Export sume neincluse", "Neinclus", "Sumele neincluse s-au exportat in"}) &&
      tv::TProgram::deskTop) {
    // Tiling comes before selecting, so that the report ends up as the selected window although
    // the left-out one was opened last.
    tv::TProgram::deskTop->Tile(tv::TProgram::deskTop->GetExtent());
    report.Select();  // the report keeps the keys
  }
}

}  // namespace brolaj
