/*
 * Takes a consolidated balance through its eliminations to the finished lists. The settings are
 * read and the figures computed first; without them nothing is written. The worksheet is then
 * produced once, giving both printed text and table rows, and the reconciliation list is built
 * from the same eliminations. Each list goes to its own target as text or as an export, and the
 * first failure stops the run.
 */
#include "balance/elimination_outputs.h"

#include <sstream>

#include "balance/elimination_list.h"
#include "balance/elimination_worksheet.h"
#include "balance/reconciliation_list.h"
#include "data/file_access.h"
#include "platform/dos/scratch_file.h"
#include "platform/text/cp437.h"
#include "state/module_state.h"
#include "tools/firm_data.h"
#include "ui/message_box.h"

namespace brolaj {

namespace {

bool IsStandard(const dos::OutputTarget& target) {
  return target.kind == dos::OutputKind::kStandardOutput || target.kind == dos::OutputKind::kStandardError;
}

// Writes `bytes` to `target`: a file replaced whole, a stream, a standard stream.
bool Deliver(const dos::OutputTarget& target, std::string_view bytes, std::FILE* out, std::FILE* err) {
  // Each kind of target has its own writer; what is neither a file nor a stream falls through to
  // `out` or `err`. There the flush is tested too, since buffered bytes can still fail after
  // fwrite has accepted them all.
  if (target.kind == dos::OutputKind::kFile) return WriteWholeFile(target.name, bytes) == dos::kOk;
  if (target.kind == dos::OutputKind::kStream) return dos::WriteToStream(target.name, bytes) == dos::kOk;
  std::FILE* stream = target.kind == dos::OutputKind::kStandardError ? err : out;
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && std::fflush(stream) == 0;
}

// Writes `bytes`, or the export of `table` when `format` is given, to `target`; false when it
// could not (said, naming `what`).
bool Send(const std::string& what, const std::optional<ExportFormat>& format, const ReportTable& table,
          std::string_view bytes, const dos::OutputTarget& target, std::FILE* out, std::FILE* err) {
  // An export to a file or stream returns here, past the message below, so a failure is not
  // reported twice. An export to a standard stream is built in memory first, and nothing is
  // delivered if building it fails.
  if (format && !IsStandard(target)) return ExportToTarget(table, *format, target);  // says why it failed
  std::ostringstream text;
  const bool written = format ? WriteReportExport(table, *format, text) && Deliver(target, std::move(text).str(), out, err)
                              : Deliver(target, bytes, out, err);
  if (!written) {
    MessageBox("Nu pot scrie " + what + ":\r\x03" + (IsStandard(target) ? std::string("iesirea standard") : target.name),
               mfError | mfOKButton);
  }
  return written;
}

}  // namespace

// Checks run in order: settings, then the firms' amounts, then the computed sums. Each failure
// shows one message and returns nothing, so a caller holding a value can rely on valid settings
// and exact figures.
std::optional<Eliminations> EliminationsOfSet(const ConsolidationSources& sources, const CurrentSetFile& set) {
  std::vector<std::string> firms;
  for (const FirmSource& firm : sources.Firms()) firms.push_back(firm.path);
  const EliminationSettingsRead read = ReadEliminationSettings(EliminationSettingsFile(set), firms);
  if (!read.Ok()) {
    const std::string message =
        read.status == EliminationSettingsRead::Status::kMissing ? read.message + "\rNu se face nicio eliminare."
                                                                 : read.message;
    MessageBox(message, mfError | mfOKButton);
    return std::nullopt;
  }
  if (!sources.Representable()) {
    MessageBox("Sumele unei firme ies din domeniul exact: eliminarile nu se pot calcula.", mfError | mfOKButton);
    return std::nullopt;
  }
  // Exactness is tested again after computing, because sums of representable amounts can
  // themselves leave the exact range.
  Eliminations eliminations = ComputeEliminations(sources, read.settings);
  if (!eliminations.exact) {
    MessageBox("O suma a eliminarilor iese din domeniul exact: eliminarile nu se pot calcula.", mfError | mfOKButton);
    return std::nullopt;
  }
  return eliminations;
}

bool ProduceWorksheet(const ConsolidationSources& sources, const Eliminations& eliminations, bool allLines,
                      std::optional<PrintBlock> printBlock, const std::string& fileName, ReportRowSink* rows,
                      std::vector<ReportLineTarget>* lines) {
  EliminationWorksheet sheet(LoadEliminationListSetup(SuiteRoot), std::move(printBlock), fileName, sources,
                             eliminations, allLines);
  // The row sink must be attached before Produce, and Done called before the lines and Failed are
  // read. `lines` is filled even when the result is false, so callers check the result first.
  sheet.SetRowSink(rows);
  sheet.Produce();
  sheet.Done();
  if (lines) *lines = sheet.Lines();
  return !sheet.Failed;
}

// The worksheet comes before the reconciliation list, so a refusal at the second leaves the first
// already delivered. With neither output asked for, the eliminations are still computed and the
// status tells whether differences remain.
EliminationStatus WriteEliminationOutputs(const ConsolidationSources& sources, const CurrentSetFile& set,
                                          const ReportHeading& heading, const EliminationOutputs& outputs,
                                          std::FILE* out, std::FILE* err) {
  const std::optional<Eliminations> eliminations = EliminationsOfSet(sources, set);
  if (!eliminations) return EliminationStatus::kRefused;
  if (outputs.worksheet) {
    // The list is made in a temporary file, and the real target is touched only once production
    // has succeeded.
    dos::ScratchFile scratch;
    if (scratch.Create() != dos::kOk) {
      MessageBox("Nu pot crea un fisier temporar pentru lista.", mfError | mfOKButton);
      return EliminationStatus::kRefused;
    }
    std::optional<PrintBlock> block;
    if (outputs.printForm) {
      block = MakePrintBlock(FirmIdentity.FirmName, FirmIdentity.Address, FirmIdentity.TradeRegNo,
                             FirmIdentity.FiscalCode);
    }
    ReportTableSink rows;
    if (!ProduceWorksheet(sources, *eliminations, outputs.allLines, block, scratch.DosName(), &rows, nullptr)) {
      return EliminationStatus::kRefused;
    }
    std::string text;
    // An export takes its content from the collected rows, so the temporary text is read back only
    // when no format is given.
    if (!outputs.format && scratch.ReadAll(text) != dos::kOk) {
      MessageBox("Nu pot citi fisierul temporar al listei.", mfError | mfOKButton);
      return EliminationStatus::kRefused;
    }
    if (outputs.utf8) text = text::Cp437TextToUtf8(text);
    if (!Send("foaia de consolidare", outputs.format, rows.Table(), text, *outputs.worksheet, out, err)) {
      return EliminationStatus::kRefused;
    }
  }
  if (outputs.differences) {
    std::string bytes;
    // The text and the table below are built from the same arguments; keep them alike, or the
    // export and the printed list would show different lines.
    for (const std::string& line : ReconciliationText(sources, *eliminations, outputs.differencesOnly).lines) {
      bytes.append(line).append("\r\n");
    }
    if (outputs.utf8) bytes = text::Cp437TextToUtf8(bytes);
    const ReportTable table = ReconciliationReportTable(sources, *eliminations, outputs.differencesOnly, heading);
    if (!Send("lista de reconciliere", outputs.format, table, bytes, *outputs.differences, out, err)) {
      return EliminationStatus::kRefused;
    }
  }
  // Reached only when the outputs asked for were written; open differences are a result of their
  // own, not a failure.
  return eliminations->Open() ? EliminationStatus::kDifferences : EliminationStatus::kWritten;
}

}  // namespace brolaj
