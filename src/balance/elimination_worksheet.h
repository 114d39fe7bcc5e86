// The consolidation worksheet "Elimin.txt", the list "Elim": for each account and analytic of
// the consolidated balance that the eliminations touch (or all of them, when asked), its key
// and name, the consolidated final balance, the eliminations booked on it and the balance
// after them, both by the report's final-balance rule for the account's side; a total per
// account class and the general total of classes 1 to 7, in which the eliminations' debits
// equal their credits. Totals add up the synthetic accounts' lines that are written. A row
// sink given to it receives the heading and every line, for the exports.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "balance/consolidation_sources.h"
#include "balance/elimination_list.h"
#include "balance/eliminations.h"
#include "print/list_engine.h"
#include "print/report_rows.h"

namespace brolaj {

constexpr const char* kEliminationFile = "Elimin.txt";

// A line of the worksheet: the consolidated final debit and credit, the eliminations' debit
// and credit, the final debit and credit after them, in units of the list's last decimal.
struct WorksheetLine {
  uint32_t node = 0;
  int level = 0;  // 0 for a synthetic account, 1, 2, ... for its analytics
  std::string key;  // dotted
  std::string name;
  std::array<Scaled, 6> amounts{};
};

// The worksheet's lines in the balance's order (accounts by their key text, each followed by
// its analytics): with `allLines` every line whose six figures are not all 0, else those with
// eliminations. None when a figure leaves the exact range.
std::optional<std::vector<WorksheetLine>> WorksheetLines(const ConsolidationSources& sources,
                                                         const Eliminations& eliminations, bool allLines);

// The values of the current line, in the column order of "Elim".
struct WorksheetValues {
  std::string Key;
  std::string Name;
  std::array<ExactAmount, 6> Amounts{};
};

class EliminationWorksheet : private WorksheetValues, public ListEngine {
 public:
  // The list "Elim" from `setup`, written to `fileName`, from the balance `sources` describes
  // and its `eliminations`; the print block for the printer form. The figures have the
  // balance's decimals, whatever the list's characteristics say.
  EliminationWorksheet(ListSetup setup, std::optional<PrintBlock> printBlock, const std::string& fileName,
                       const ConsolidationSources& sources, const Eliminations& eliminations, bool allLines);
  ~EliminationWorksheet() override;

  void Produce() override;
  void SetRowSink(ReportRowSink* sink) { rowSink_ = sink; }
  // The line of the text that shows each account and analytic, for its contributions.
  const std::vector<ReportLineTarget>& Lines() const { return lines_; }

 private:
  void Body() override;
  void SetValues(const WorksheetLine& line);
  // Writes `line`; false when the user stopped the list.
  bool WriteWorksheetLine(const WorksheetLine& line, bool ownClassTotal);
  void HandRow(ReportRow row, int64_t linesBefore);
  void CloseClass(char accountClass);
  void WriteTotal(ReportRowKind kind, const std::string& label, int level);
  ReportHeading MakeHeading() const;

  std::array<std::string, kEliminationColumns> headers_;
  std::array<size_t, kEliminationColumns> printed_{};  // the printed column of each value, 0 for none
  const ConsolidationSources& sources_;
  const Eliminations& eliminations_;
  bool allLines_;
  ReportRowSink* rowSink_ = nullptr;
  std::vector<ReportLineTarget> lines_;
};

}  // namespace brolaj
