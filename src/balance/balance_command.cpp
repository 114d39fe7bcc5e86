/*
 * Writes a set's trial balance to a temporary beside the report file and moves it into place only
 * once it is whole and synced, so a failed or abandoned run leaves the earlier report alone.
 * BalanceCommand asks for the set and the type, WriteBalance looks after the files, and
 * ProduceBalance runs the report itself. BalanceWritten carries the outcome back: a default one
 * means that nothing was started, `refused` that the attempt failed, `replaced` that the new file
 * is in place.
 */
#include "balance/balance_command.h"

#include "balance/choose_set_file.h"
#include "balance/class_lists.h"
#include "data/choose_between_two.h"
#include "data/working_period.h"
#include "platform/dos/atomic_replace.h"
#include "platform/dos/directory_entries.h"
#include "platform/dos/file.h"
#include "state/module_state.h"
#include "tools/firm_data.h"
#include "ui/message_box.h"

namespace brolaj {

namespace {

// Tests by opening for reading, so a file that exists but cannot be opened counts as absent.
bool SetFileExists(const CurrentSetFile& set) {
  dos::File file;
  return file.Open(set.directory + set.baseName + ".Brl", dos::OpenMode::kRead) == dos::kOk;
}

}  // namespace

BalanceWritten ProduceBalance(BalanceType type, bool printForm, const CurrentSetFile& set, const std::string& file,
                              const std::string& shownName, ReportRowSink* rows, bool keepSources) {
  BalanceWritten written;
  LoadClassLists();
  std::optional<PrintBlock> block;
  if (printForm) {
    block = MakePrintBlock(FirmIdentity.FirmName, FirmIdentity.Address, FirmIdentity.TradeRegNo,
                           FirmIdentity.FiscalCode);
  }
  BalanceReport report(LoadListSetup(SuiteRoot, kBalanceListKey), block, file);
  // The report was built on `file`, the path really written; from here on it bears the name meant
  // for the user.
  report.FileName = shownName;
  report.SetRowSink(rows);
  if (keepSources) report.KeepSources();
  // Only Create is skipped after a failed construction; Produce and Done run either way and have
  // to cope with Failed.
  if (!report.Failed) report.Create(type, set.directory, set.baseName);
  report.Produce();
  report.Done();
  written.produced = !report.Failed && !report.Abandoned();
  if (written.produced) written.sources = report.Sources();
  written.rowsComplete = report.RowsComplete();
  written.refused = !written.produced;
  return written;
}

BalanceWritten WriteBalance(BalanceType type, bool printForm, const CurrentSetFile& set,
                            const std::string& outputFile, ReportRowSink* rows, bool keepSources) {
  // Leftovers are cleared before this run's own temporary exists.
  dos::RemoveTemporariesBeside(outputFile);
  std::string temporary;
  {
    dos::File file;
    if (dos::CreateTemporaryBeside(outputFile, file, temporary) != dos::kOk) {
      MessageBox("Nu pot crea fisierul listei:\r\x03" + outputFile, mfError | mfOKButton);
      return {.refused = true};
    }
  }
  BalanceWritten written = ProduceBalance(type, printForm, set, temporary, outputFile, rows, keepSources);
  // Only a whole report replaces the earlier one; whatever else was written goes.
  dos::DosError e = written.produced ? dos::kOk : dos::kGeneralFailure;
  dos::File file;
  if (e == dos::kOk) e = file.Open(temporary, dos::OpenMode::kReadWrite);
  // Synced before the rename, or a crash could leave the final name on incomplete data.
  if (e == dos::kOk) e = file.Sync();
  // Closes on the failure paths too, and a close error counts only when there was no earlier one.
  if (file.IsOpen() && file.Close() != dos::kOk && e == dos::kOk) e = dos::kWriteFault;
  if (e == dos::kOk) e = dos::ReplaceFile(temporary, outputFile);
  if (e != dos::kOk) {
    dos::DeleteOwnFile(temporary);
    // When the report was not produced, no replacement was tried, so this message would be
    // misleading.
    if (written.produced) MessageBox("Nu pot inlocui fisierul listei:\r\x03" + outputFile, mfError | mfOKButton);
    written.produced = false;
    written.refused = true;
    written.sources.reset();
    return written;
  }
  // The rename itself lasts through a crash only once the directory is synced.
  dos::SyncDirectoryOf(outputFile);
  written.replaced = true;
  return written;
}

BalanceWritten BalanceCommand(bool printForm) {
  if (CurrentMonth == 0) return {};
  if (!ChooseSetFile(kSetChooserTitle)) return {};
  if (!AcceptSetExtension(kBalanceExtensionRefusal)) return {.refused = true};
  if (!SetFileExists(CurrentSet)) return {};
  // The answer comes back in `analytic`, preset to the analytic type, and counts only if
  // ChoiceConfirmed is set.
  bool analytic = true;
  ChooseBetweenTwo(analytic, kBalanceTypeTitle, "Analitica", "Sintetica");
  if (!ChoiceConfirmed) return {};
  const BalanceType type = analytic ? BalanceType::kAnalytic : BalanceType::kSynthetic;
  if (printForm) return WriteBalance(type, true, CurrentSet, kBalanceFile);
  ReportTableSink rows;
  BalanceWritten written = WriteBalance(type, false, CurrentSet, kBalanceFile, &rows, true);
  // The table is handed on only if it matches the file now in place and holds all its rows.
  if (written.replaced && written.produced && written.rowsComplete) {
    written.table = std::make_shared<const ReportTable>(rows.TakeTable());
  }
  return written;
}

}  // namespace brolaj
