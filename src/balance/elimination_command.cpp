/*
 * Runs the eliminations of a chosen set and shows the worksheet with the reconciliation list
 * beside it. The analytic balance is produced first, since its sources feed the eliminations, both
 * lists and the contributions opened from the worksheet. Each step needs the result of the one
 * before and ends the command when it fails. The windows outlive the command, so what their
 * handlers use is shared or copied.
 */
#include "balance/elimination_command.h"

#include <algorithm>
#include <memory>

#include "balance/balance_command.h"
#include "balance/balance_inputs.h"
#include "balance/choose_set_file.h"
#include "balance/contribution_table.h"
#include "balance/contribution_windows.h"
#include "balance/elimination_outputs.h"
#include "balance/elimination_worksheet.h"
#include "balance/reconciliation_list.h"
#include "data/choose_between_two.h"
#include "data/file_access.h"
#include "data/working_period.h"
#include "platform/dos/file.h"
#include "platform/dos/scratch_file.h"
#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "print/report_viewer.h"
#include "print/report_window.h"
#include "print/show_text_file.h"
#include "ui/message_box.h"

namespace brolaj {

namespace {

constexpr const char* kWorksheetChoiceTitle = "Foaie de consolidare";

// How the export dialogs name the worksheet and the reconciliation list.
ExportSubject WorksheetSubject() {
  return {"Export foaie de consolidare", "Elimin", "Foaia de consolidare s-a exportat in"};
}
ExportSubject ReconciliationSubject() {
  return {"Export reconciliere", "Reconcil", "Lista de reconciliere s-a exportat in"};
}

// Tests by opening for reading; the file object is local, so it does not outlast the call.
bool SetFileExists(const CurrentSetFile& set) {
  dos::File file;
  return file.Open(set.directory + set.baseName + ".Brl", dos::OpenMode::kRead) == dos::kOk;
}

}  // namespace

void EliminationCommand() {
  if (CurrentMonth == 0) return;
  if (!ChooseSetFile(kSetChooserTitle)) return;
  // The set must already exist here, unlike in DescribeSet, where a new name creates the file.
  if (!AcceptSetExtension(kBalanceExtensionRefusal) || !SetFileExists(CurrentSet)) return;
  // Preset to the first choice, "Eliminarile". ProduceWorksheet takes the opposite sense, so the
  // flag is negated there.
  bool touchedOnly = true;
  ChooseBetweenTwo(touchedOnly, kWorksheetChoiceTitle, "Eliminarile", "Toate conturile");
  if (!ChoiceConfirmed) return;

  // The balance is made for its figures only: its text goes to a scratch file.
  dos::ScratchFile balanceText, sheetText;
  if (balanceText.Create() != dos::kOk || sheetText.Create() != dos::kOk) {
    MessageBox("Nu pot crea un fisier temporar pentru lista.", mfError | mfOKButton);
    return;
  }
  // The sink collects the balance as rows; only its heading is used later, for the contributions
  // and the reconciliation.
  ReportTableSink balanceRows;
  const BalanceWritten balance = ProduceBalance(BalanceType::kAnalytic, false, CurrentSet, balanceText.DosName(),
                                                "fisierul temporar al listei", &balanceRows, true);
  if (!balance.produced || !balance.sources) return;
  const std::shared_ptr<const ConsolidationSources> sources = balance.sources;
  const std::optional<Eliminations> eliminations = EliminationsOfSet(*sources, CurrentSet);
  if (!eliminations) return;

  ReportTableSink rows;
  // Filled by ProduceWorksheet with the text line of each target, and shared because the choose
  // handler searches it after this function has ended.
  auto lines = std::make_shared<std::vector<ReportLineTarget>>();
  std::string text;
  if (!ProduceWorksheet(*sources, *eliminations, !touchedOnly, std::nullopt, sheetText.DosName(), &rows,
                        lines.get()) ||
      sheetText.ReadAll(text) != dos::kOk) {
    return;
  }
  // The worksheet is built in a scratch file and copied to the list file only once complete, so a
  // failed run leaves the previous list as it was.
  if (WriteWholeFile(kEliminationFile, text) != dos::kOk) {
    MessageBox("Nu pot scrie fisierul:\r\x03" + std::string(kEliminationFile), mfError | mfOKButton);
    return;
  }
  ReportWindow* window = ShowTextFile(ReportWindowHint, kEliminationFile, ReportFixedRows, ReportFixedColumns);
  if (!window) return;
  // Copied, because balanceRows ends with this function while the handler below keeps using the
  // heading.
  const ReportHeading heading = balanceRows.Table().heading;
  window->SetExportTable(std::make_shared<const ReportTable>(rows.TakeTable()));
  window->SetExportSubject(WorksheetSubject());
  // The eliminations file is added to the balance's inputs, since the worksheet's figures depend
  // on it as well.
  std::vector<std::string> inputs = BalanceRunInputs(CurrentSet);
  inputs.push_back(EliminationSettingsFile(CurrentSet));
  window->SetExportInputs(inputs);
  window->Viewer()->OnChoose([sources, lines, heading](int64_t textLine) {
    // Only an exact line counts: a choice on a rule or header does nothing here, while the
    // balance's own window moves on to the next line with figures.
    const auto at = std::find_if(lines->begin(), lines->end(),
                                 [textLine](const ReportLineTarget& line) { return line.textLine == textLine; });
    if (at == lines->end()) return;
    const ContributionTable table = ContributionsOf(*sources, *at);
    ShowTableWindow(ContributionText(table, sources->Decimals(), heading),
                    ContributionReportTable(table, *sources, heading), kContributionsFile, table.title,
                    ContributionsSubject(table));
  });
  // If this list cannot be shown, the worksheet window stays open alone and untiled.
  if (ShowTableWindow(ReconciliationText(*sources, *eliminations, false),
                      ReconciliationReportTable(*sources, *eliminations, false, heading), kReconciliationFile,
                      kReconciliationTitle, ReconciliationSubject()) &&
      tv::TProgram::deskTop) {
    tv::TProgram::deskTop->Tile(tv::TProgram::deskTop->GetExtent());
    window->Select();  // the worksheet keeps the keys
  }
}

}  // namespace brolaj
