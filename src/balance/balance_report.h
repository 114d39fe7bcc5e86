// The consolidated balance report: the list "Bala" written as "Balanta.txt", one line per
// account of the consolidated balance (with its analytic accounts, all of them in the analytic
// balance, the first level of the accounts its class list names in the synthetic one), a
// total per account class, the general total of classes 1 to 7 and the lines of "Semnat.dat".
// The module's balance commands and brolaj-balance both produce it: Create, Produce, Done.
// A row sink given to it receives the heading and every table line written, with the figures
// the text shows, for the exports.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "balance/balance_account.h"
#include "balance/consolidation_run.h"
#include "print/list_engine.h"
#include "print/report_rows.h"
#include "print/rows_behind.h"

namespace brolaj {

constexpr const char* kBalanceListKey = "Bala";
constexpr const char* kBalanceFile = "Balanta.txt";

enum class BalanceType : uint8_t { kAnalytic = 0, kSynthetic = 1 };

// The 14 values of the current line, in the column order of the list "Bala": key, name, the
// six rounded amounts (D1 C1 D2 C2 D3 C3), cumulative debit and credit, total debit and credit,
// final debit and credit. The amounts are held exactly in units of the list's last decimal,
// so that every line adds up to its last digit; only a line with a figure beyond the exact
// range holds 80-bit values.
struct BalanceColumnValues {
  std::string Key;
  std::string Name;
  std::array<ExactAmount, 12> Amounts{};
};

// The final balance of a line whose total debit (column 11) exceeds its total credit (column
// 12) by `difference`: the difference on the side where it falls, but a debit-side account (0)
// shows a credit balance as a negative debit and a credit-side account (1) a debit balance
// as a negative credit.
template <typename Number>
struct FinalBalance {
  Number debit{};
  Number credit{};
};

template <typename Number>
FinalBalance<Number> FinalBalanceOf(Number difference, uint16_t side) {
  FinalBalance<Number> f{difference, Number(0)};
  if (f.debit < 0) {
    f.credit = -f.debit;
    f.debit = 0;
  }
  if (side == 0 && f.debit == 0) {
    f.debit = f.credit == 0 ? Number(0) : -f.credit;
    f.credit = 0;
  } else if (side == 1 && f.credit == 0) {
    f.credit = f.debit == 0 ? Number(0) : -f.debit;
    f.debit = 0;
  }
  return f;
}

// Columns 9 to 14 of a line from its six rounded amounts (`amounts` 0 to 5, the columns 3 to
// 8, in units of the list's last decimal), exactly, with the final balance of `side`. False,
// with columns 9 to 14 left 0, when one of them would reach kScaledLimit.
bool ComputeColumns(std::array<Scaled, 12>& amounts, uint16_t side);

// `value` rounded to `decimals` decimals as its decimal text read back gives it.
text::Amount RoundedAmount(text::Amount value, int decimals);

// A number's place in the order of its decimal text (101 < 1011 < 102 < 2), the order of the
// balance's accounts.
uint32_t KeyTextRank(uint16_t number);

// A column's header lines without the border character each starts with, the empty ones left
// out, joined by '\n': its header in the exports.
std::string HeaderText(const ColumnRecord& column);

class BalanceReport : private BalanceColumnValues, public ListEngine {
 public:
  // Create's first step: the list "Bala" from `setup` with the print block (none for the
  // screen), written to `fileName`.
  BalanceReport(ListSetup setup, std::optional<PrintBlock> printBlock, const std::string& fileName);
  ~BalanceReport() override;

  // Reads the set file `setDirectory` + `setName` + ".Brl" in its balance form and runs the
  // consolidation; Failed when the set cannot be opened or the run is refused.
  void Create(BalanceType type, const std::string& setDirectory, const std::string& setName);
  // Create on a consolidated balance already made.
  void Create(BalanceType type, std::unique_ptr<AccountCollection> balance);

  int32_t ItemCount() override;
  void Produce() override;
  void Body() override;
  void Done() override;

  // Whether the user stopped the account lines ("Abandon ?" answered yes): the report is not
  // whole and replaces no earlier one.
  bool Abandoned() const { return abandoned_; }
  // What the consolidation run gave (status, message, accounts left out); empty before Create.
  const ConsolidationOutcome& Outcome() const { return outcome_; }
  // Before Create: keep where the figures come from (each firm's amounts, the line of the
  // report that shows each account and total), which costs the run time and memory.
  void KeepSources() { keepSources_ = true; }
  // What was kept, once produced; none unless kept, or for a report not made from a set.
  std::shared_ptr<const ConsolidationSources> Sources() const { return sources_; }

  // From the next Produce on, `sink` (none: nobody) receives the heading, then each account,
  // analytic and total line as it is written; lines the filters drop are not handed.
  void SetRowSink(ReportRowSink* sink) { rowSink_ = sink; }
  // False when a figure of a written line could not be held exactly (beyond 10^38 units): the
  // sink then stopped receiving lines, which was said once.
  bool RowsComplete() const { return rowsComplete_; }

 private:
  // Where each of the 14 values of the list stands in the text, from the column file.
  struct ColumnMap {
    std::array<std::string, 14> headers;
    std::array<bool, 14> shown{};
    std::array<size_t, 14> printed{};  // the printed column from 1, 0 for a column not printed
  };
  static ColumnMap MapColumns(const ListSetup& setup);
  BalanceReport(ColumnMap columns, ListSetup&& setup, std::optional<PrintBlock>&& printBlock,
                const std::string& fileName);

  ReportHeading MakeHeading(const std::vector<std::string>& signatureFile) const;
  // The text of value `index` (0 key, 1 name) as its column shows it, without outer blanks.
  std::string ShownText(size_t index, const std::string& value) const;
  // Hands the current values as a line of `kind` when the text grew past `linesBefore`.
  void HandRow(ReportRowKind kind, int level, int64_t linesBefore);
  // Writes the total line of `level` labelled `label` and hands it as a line of `kind`.
  void WriteTotal(ReportRowKind kind, const std::string& label, int level);
  // Says that the figure of `column` cannot be exported and hands no more lines.
  void StopRows(size_t column);
  // The key, name and 12 amounts of `account`, with the final balance of `side`. False when
  // the six rounded amounts are all zero.
  bool SetValues(const std::string& key, const BalanceAccount& account, uint16_t side);
  // The same into `values`, with `decimals` decimals; any thread may make them. Without
  // `figures` the exact amounts hold their units alone (their 80-bit figures left 0): for a
  // line whose text and row are made from the units.
  static bool SetValuesOf(BalanceColumnValues& values, const std::string& key, const BalanceAccount& account,
                          uint16_t side, int decimals, bool figures = true);
  // The 12 amounts of a line with a figure beyond the exact range, in 80-bit arithmetic.
  static void SetValuesBeyondExactRange(BalanceColumnValues& values, const BalanceAccount& account, uint16_t side,
                                        int decimals);
  // Writes one account line; false when the user stopped the list.
  bool AccountLine(bool ownClassTotal, bool& accepted);
  void CloseClass(char accountClass);
  void AnalyticLines(const std::string& prefix, const BalanceAccount& parent, uint16_t side, int level);
  // The analytic lines of one account, made ahead of their writing.
  // A made line's row for the row sink: what HandRow hands of it, or the column whose
  // figure it cannot hold exactly (then the rows stop there).
  struct MadeRow {
    ReportRow row;  // all but its text line
    size_t stopColumn = 0;
  };
  struct MadeLines {
    std::string text;             // the lines one after the other, margins and line ends included
    std::vector<size_t> ends;     // where each ends in `text`
    std::vector<uint32_t> nodes;  // with kept sources: the node of the analytic each shows
    std::vector<MadeRow> rows;    // each line's row, with a row sink
  };
  class LineMaker;
  class LinesAhead;
  // The account lines with each account's analytic lines (and their rows, with a row sink)
  // made on the run's threads ahead of their writing, every line written in order. Only with
  // a second thread; false otherwise, with nothing written.
  bool BodyOnThreads(const AccountCollection& balance, const std::vector<int>& order);
  void MakeAnalyticLines(const std::string& prefix, const std::string& dottedPrefix, const BalanceAccount& parent,
                         uint16_t side, int level, bool withRows, LineMaker& maker, MadeLines& made) const;
  MadeRow RowOf(const BalanceColumnValues& values, const std::string& dottedKey, const BalanceAccount& account,
                int level) const;
  // Lends `rows` the row of a made line written as the line `textLine` of the file.
  void HandMadeRow(MadeRow& made, int64_t textLine, RowsBehind& rows);
  // The most rows the report hands: every account, a total for each class and the general one.
  size_t MostRows() const;
  // Whether the analytics of the top-level account `key` are shown: always in the analytic
  // balance, in the synthetic one when its class list holds the key.
  bool AnalyticsShown(const std::string& key) const;
  // The account line of `account` (`key`), closing the class before it when its class is
  // another; false when the user stopped the list. `walk`: its analytic lines follow.
  bool AccountStep(const BalanceAccount& account, const std::string& key, char& accountClass, bool& walk);
  void WriteAnalyticLine();
  // The analytic line of the values `variables` stand for, into `line`.
  void ComposeAnalyticLine(std::string& line, const std::vector<ListValue>& variables) const;
  void OpenAfterCreate();
  // Notes for the sources that the line just written from `before` on shows `account`.
  void NoteAccountLine(int64_t before, ReportRowKind kind, const BalanceAccount& account);
  void NoteTotalLine(int64_t before, ReportRowKind kind, char accountClass);

  BalanceType type_ = BalanceType::kAnalytic;
  ConsolidationOutcome outcome_;
  bool keepSources_ = false;
  std::shared_ptr<ConsolidationSources> sources_;
  std::string line_;  // the analytic line, reused from line to line
  std::vector<ListValue> ownVariables_;  // the variables of the printed columns
  // The fewest top-level accounts whose analytic lines are worth a thread of their own.
  static constexpr size_t kAccountsAThread = 128;
  ColumnMap columnMap_;
  std::vector<std::string> firms_;  // the set's firm paths, from Create
  ReportRowSink* rowSink_ = nullptr;
  bool rowsComplete_ = true;
  bool abandoned_ = false;
  ReportRow row_;  // the line handed, reused from line to line
  // The account of the current line, for the row handed: its dotted key and the account.
  std::string dottedKey_;
  const BalanceAccount* rowAccount_ = nullptr;
};

}  // namespace brolaj
