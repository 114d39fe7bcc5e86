// ListEngine: the base of the suite's printed lists. It writes a list as a text file: a
// framed table whose columns, widths, headers, totals and filters come from the list's column
// file, whose page layout, title and signatures come from its characteristics file, whose
// frames come from "Grafica.dat" and whose printer codes come from the printer set-up. It
// counts lines, breaks pages with headers, page lines and (optionally) carried-forward
// totals, keeps four levels of exact column totals, applies the filters and steps a progress
// window. A concrete list derives from it, hands it its typed value variables, and drives it:
// BeginList, a WriteRow (or AddRow) per row, rules and total lines through WriteLine, the
// closing line, Done.
//
// Print mode (a print block given): printer codes, the firm's lines, page headers and form
// feeds. Screen mode (none): the header once, the rows, and a dotted page line where a
// printed page would end.
//
// Columns are numbered from 1 among the printed columns. A list that cannot be made (its
// files are missing or wrong, its output cannot be created or written) says so once and sets
// Failed; from then on nothing more is written and WriteRow answers false.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "print/frame_set.h"
#include "print/list_filter.h"
#include "print/list_output.h"
#include "print/list_progress.h"
#include "print/list_setup.h"
#include "print/list_totals.h"
#include "print/list_value.h"
#include "print/table_lines.h"

namespace brolaj {

constexpr size_t kMaxPrintedColumns = 30;
constexpr int kMaxListWidth = 254;  // table lines must stay shorter than 255 characters

using PrintBlock = std::array<std::string, 5>;

// The print block of a firm: line 1 its name, four spaces and its address; line 2 its trade
// register number (a space when it has none) and " Cod fiscal:" with the fiscal code.
PrintBlock MakePrintBlock(const std::string& firmName, const std::string& address, const std::string& tradeRegNo,
                          const std::string& fiscalCode);

// The values the report window takes from the last list begun: its hint, the rows of the
// header kept in view and the columns kept in view on the left.
extern std::string ReportWindowHint;
extern int32_t ReportFixedRows;
extern int32_t ReportFixedColumns;

class ListEngine {
 public:
  // The list `listKey` with its files under SuiteRoot (LoadListSetup). `values`: one variable
  // per column record, hidden columns included, in the order of the column file.
  ListEngine(const std::string& listKey, std::vector<ListValue> values, std::optional<PrintBlock> printBlock,
             const std::string& defaultTitle, const std::string& fileName, bool carryForward);
  // The list from a setup already read. A list that cannot be made says why and sets Failed.
  // A page too short for its header takes the default length, and a left margin that would
  // push lines past 255 characters is narrowed; both are said.
  ListEngine(ListSetup setup, std::vector<ListValue> values, std::optional<PrintBlock> printBlock,
             const std::string& defaultTitle, const std::string& fileName, bool carryForward);
  virtual ~ListEngine();
  ListEngine(const ListEngine&) = delete;
  ListEngine& operator=(const ListEngine&) = delete;

  // Ends the list: the filter text and the signatures, then the file is closed. Once.
  virtual void Done();
  // The progress total; 0 means no progress window.
  virtual int32_t ItemCount() { return 0; }
  // Opens the progress window once, when ItemCount is not 0.
  void OpenProgress();
  // The page-overflow check after each written line.
  void AfterLine();
  // The page header of the first or the next page; its rules are always drawn, and the last
  // of them counts as the rule just written.
  void BeginList();

  std::string RuleLine(char left, char junction, char right, char fill) const;
  const std::string& TopLineFromHeader() const { return topLine_; }
  const std::string& ColumnNumbers() const { return columnNumbers_; }
  // A total line's text at `level` (1 to 4), without side effects.
  std::string TotalText(std::string_view label, int level) const;
  // Writes the current row; false when the user asked to stop (or the list failed).
  virtual bool WriteRow();
  // Adds the current row to the totals without writing it.
  void AddRow();
  // The total line of `level` labelled `label` + " " + Title (empty unless forced or more
  // than one item below it), then the totals of levels 1 to `level` and the count below
  // are cleared.
  std::string TotalLine(bool force, std::string_view label, int level);
  std::string TextRow(std::string_view text);

  // The rules; the suppressible ones are empty when a rule was the last thing asked for.
  const std::string& TableTop() const { return tableTop_; }
  const std::string& RowSeparator() { return Suppressible(rowSeparator_); }
  const std::string& TotalRule() { return Suppressible(totalRule_); }
  const std::string& ColumnCloseRule() { return Suppressible(columnCloseRule_); }
  const std::string& ColumnOpenRule() { return Suppressible(columnOpenRule_); }
  const std::string& TableBottom() const { return tableBottom_; }
  const std::string& PlainBottom() const { return plainBottom_; }
  const std::string& PlainRule() { return Suppressible(plainRule_); }

  void FirstPageHeader();
  void NextPageHeader();
  // `fill` on the left up to `width` (never cuts); `fill` on the right, then cut to `width`.
  static std::string PadLeft(std::string_view text, char fill, size_t width);
  static std::string PadRight(std::string_view text, char fill, size_t width);
  // Writes the left margin and `text` as one line (nothing for an empty text).
  void WriteLine(std::string_view text);
  // The lines from here on go to the file on a thread of their own (a long list).
  void WriteBehind() { output_.WriteBehind(); }
  // WriteLine of lines made ahead, one after the other in `lines`, each with the left margin,
  // its text and CR LF and ending at its entry of `ends`; those that fit on the page are
  // handed at once. Once WriteBehind is asked, their bytes must stay as they are until
  // WaitWholeLines returns. With `textLines` (one for each line), each line's place in the
  // file is kept there, -1 for a line not written.
  void WriteWholeLines(std::string_view lines, std::span<const size_t> ends, std::span<int64_t> textLines = {});
  void WaitWholeLines() { output_.WaitWholeLines(); }
  const std::string& LeftMargin() const { return leftMargin_; }
  // A number's text in the number format in use (1.539.223,05 with thousands delimiters).
  std::string NumberText(std::string_view text) const;
  virtual void Body() {}
  virtual void Produce() {}

  // The current value of a column as text.
  std::string ColumnText(size_t column) const;
  // A column's total at `level` as text, right-aligned in its width.
  std::string FormatTotal(size_t column, int level) const;
  // A column's total at `level` as an 80-bit value.
  text::Amount TotalValue(size_t column, int level) const;
  // A column's total at `level` exactly, in the column's unit (as FormatTotal shows it).
  Scaled ExactTotal(size_t column, int level) const { return totals_.Total(column - 1, level); }
  // Whether numbers are shown with thousands delimiters and a decimal comma.
  bool ThousandsDelimiters() const { return delimiters_; }
  // The lines written to the list's file so far, page headers and rules included.
  int64_t LinesWritten() const { return linesWritten_; }
  // Whether the current row passes the list's filters.
  bool RowAccepted() const;
  // Advances the progress window; false when the user pressed Esc.
  bool ProgressStep(int32_t amount);

  // The row text as WriteRow builds it: when Totals, real values are rounded (and stored
  // back; exact amounts stand as they are) and every numeric value is added to the totals
  // of levels `firstLevel` to `lastLevel` (none when `firstLevel` is 0). The text stays
  // valid until the next call.
  const std::string& ComposeRow(int firstLevel, int lastLevel);
  // The row text from the values as they are: no rounding, nothing added.
  const std::string& RowText();
  // The same from other variables, `values[i]` standing for printed column i + 1's, into
  // `out`; and one column's text (ColumnText) from `value`. They change nothing, so several
  // threads may make rows at once while the list is not being written.
  void RowTextOf(std::string& out, const std::vector<ListValue>& values) const;
  std::string ColumnTextOf(size_t column, const ListValue& value) const;
  // The variable a printed column shows.
  const ListValue& ColumnVariable(size_t column) const { return columns_[column - 1].value; }

  // Column layout, by printed column from 1.
  size_t ColumnCount() const { return columns_.size(); }
  int ColumnWidth(size_t column) const { return columns_[column - 1].width; }
  uint8_t ColumnKind(size_t column) const { return columns_[column - 1].kind; }
  char ColumnType(size_t column) const { return columns_[column - 1].type; }
  const std::string& HeaderLine(int line) const { return headerLines_[size_t(line - 1)]; }

  std::string Title;      // appended to every total label
  bool Failed = false;    // the list is not to be produced, or was abandoned
  bool Totals = true;     // round and add values, and print zeros
  std::string FilterText;
  std::string FilterText2;
  std::string ListTitle;
  std::string Signatures;
  std::string StartCodes;
  std::string FileName;
  int DecimalCount = 0;
  int HeaderLineCount = 1;
  int64_t LinesPerPage = 0;
  int64_t LineCount = 0;
  int64_t PageNo = 0;
  int64_t RowNumber = 1;
  int ListWidth = 0;
  bool CarryForward = false;
  int32_t RulePending = 0;
  std::array<int64_t, kTotalLevels + 1> Counts{};  // levels 0 to 4

 protected:
  // The progress window of this list; the desktop's by default.
  virtual std::unique_ptr<ListProgress> NewProgress(const std::string& title, int32_t total);

 private:
  struct Column {
    char type = 's';  // the first character of the data type
    int width = 0;
    uint8_t kind = 0;
    ListValue value;
  };

  bool SetUpColumns(const ListSetup& setup, const std::vector<ListValue>& values);
  void AddFilter(size_t column, const ColumnRecord& c);
  void SetUpPage(const ListSetup& setup, const std::string& defaultTitle);
  void CheckPageLength(const ListSetup& setup);
  int64_t PageHeaderLines() const;
  const std::string& Suppressible(const std::string& rule);
  std::string Heading() const;
  std::string PageLineText() const;
  const std::string& PrinterCode(size_t entry) const { return printerCodes_[entry]; }
  // Appends the cell of a column showing `value`: its text padded on the left to the width.
  void AppendCell(std::string& out, const Column& column, const ListValue& value, const Scaled* rounded) const;
  // Rounds the value of a real column (storing it back) and returns it scaled, or takes the
  // units of an exact amount as they stand; adds every numeric value to the totals. False
  // when a value or total leaves the exact range.
  bool RoundAndAdd(size_t index, int firstLevel, int lastLevel, Scaled& rounded);
  void Fail(const std::string& message);
  // Counts the line just handed to the file, and breaks the page after it when it is full.
  void LineWritten();

  std::vector<Column> columns_;
  std::vector<TableColumn> tableColumns_;
  std::array<std::string, kHeaderLines> headerLines_;
  PrinterCodeTable printerCodes_;
  std::vector<FilterCondition> filters_;
  FrameSet frames_;
  bool delimiters_ = false;
  std::optional<PrintBlock> printBlock_;
  std::string leftMargin_;
  ListTotals totals_{0};
  std::unique_ptr<ListProgress> progress_;
  ListOutput output_;
  bool done_ = false;
  bool abandoned_ = false;     // nothing more is written
  bool breakingPage_ = false;
  int64_t linesWritten_ = 0;

  std::string topLine_, columnNumbers_;
  std::string tableTop_, rowSeparator_, totalRule_, columnCloseRule_, columnOpenRule_;
  std::string tableBottom_, plainBottom_, plainRule_;
  std::string row_;  // the row buffer, reused from row to row
};

}  // namespace brolaj
