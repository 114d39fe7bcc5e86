// The balance commands: the module's show-balance and print-balance commands ask for a set
// file and the balance type, then WriteBalance writes the consolidated balance; the
// command-line balance calls WriteBalance directly. The report goes to a temporary file
// beside the output, which replaces the output only when the report was produced whole: a
// refused, failed or abandoned run removes it and leaves the earlier balance as it was.
#pragma once

#include <memory>
#include <string>

#include "balance/balance_report.h"
#include "balance/consolidation_set.h"

namespace brolaj {

constexpr const char* kBalanceTypeTitle = "Tip balanta";

struct BalanceWritten {
  // The balance asked for was refused, failed or abandoned (said once already): there is no
  // new report to show, and the earlier one is not it. False when the command was cancelled.
  bool refused = false;
  bool produced = false;  // the report was produced whole (not refused, failed or abandoned)
  bool replaced = false;  // the output file now holds what the report wrote
  bool rowsComplete = true;  // every line written reached the row sink
  // The lines and figures of the report as data, when the command keeps them.
  std::shared_ptr<const ReportTable> table;
  // Where its figures come from, when the report was made from the set.
  std::shared_ptr<const ConsolidationSources> sources;
};

// Loads the class lists and writes the balance of `set` of `type` to `outputFile` (a DOS
// name), in the printer form with the firm's print block when `printForm`, else in the
// screen form. With `rows`, the report hands it its heading and lines; with `keepSources`,
// what was written keeps where its figures come from.
BalanceWritten WriteBalance(BalanceType type, bool printForm, const CurrentSetFile& set,
                            const std::string& outputFile, ReportRowSink* rows = nullptr, bool keepSources = false);

// As WriteBalance, but the report is written straight into `file` (a DOS name), which the
// caller owns and disposes of: what it holds counts only when the result is produced. A
// failure to write it names `shownName`, where the report was to go.
BalanceWritten ProduceBalance(BalanceType type, bool printForm, const CurrentSetFile& set, const std::string& file,
                              const std::string& shownName, ReportRowSink* rows = nullptr, bool keepSources = false);

// The module's command: nothing without a period; the set file chosen (a wrong extension is
// refused, a missing file ends the command quietly), the balance type asked, and
// "Balanta.txt" written in the current directory. What was written; nothing (not refused)
// when the command was cancelled before the balance. The screen form keeps the report's table for its window, and
// where its figures come from.
BalanceWritten BalanceCommand(bool printForm);

}  // namespace brolaj
