// The lines of a report as data rather than text, for the exports (spreadsheet, CSV, HTML,
// JSON) and the views built on the report's figures: every line the report writes, with its
// kind, depth, key, name and 12 exact amounts as the text shows them, the account's dotted key
// and whole name besides, and the report's heading. The report hands them to a ReportRowSink
// as it writes its text, so an export holds exactly the text's lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "print/scaled_amount.h"

namespace brolaj {

enum class ReportRowKind : uint8_t {
  kAccount,       // a synthetic account of the balance
  kAnalytic,      // an analytic account under the last account, at `level`
  kClassTotal,    // the total of an account class
  kGeneralTotal,  // the general total of the balance
};

// One line of the report. Texts are code page 437, as in the report.
struct ReportRow {
  ReportRowKind kind = ReportRowKind::kAccount;
  int level = 0;     // 0 for accounts and totals; 1, 2, ... for analytics under their account
  std::string key;   // the account's key as the report shows it, without leading spaces
  std::string name;  // the account's name, or the total's label, as the report shows it
  std::string note;  // the text of the note column, for a table that has one (noteHeader)
  // The account's key with a dot before each analytic ("428.1", "8028.116.16"), and its whole
  // name (the total's whole label), which the text's columns may cut: the exports carry both
  // in columns of their own. Empty where a table has no account to name.
  std::string dottedKey;
  std::string wholeName;
  // The 12 amounts of the report's columns 3 to 14, in units of the report's last decimal.
  std::array<Scaled, 12> amounts{};
  // The line of the report's text file that shows this row, from 0; -1 when not written.
  int64_t textLine = -1;
};

// What a report says around its table. Texts are code page 437.
struct ReportHeading {
  std::string title;   // the list's title
  std::string period;  // the period of the figures, as the report shows it
  std::string firm;    // the firm whose name heads the report
  std::vector<std::string> firms;              // the firms whose figures are added, in set order
  std::string filter;                          // the note of the list's filters; empty when none
  std::array<std::string, 14> columnHeaders;   // the header of each column, lines split by '\n'
  // Whether the text report prints each column: a column switched off in the list's column
  // file is left out of the text and of every export. Total rows hold 0 in amount columns
  // that have no total.
  std::array<bool, 14> columnShown = {true, true, true, true, true, true, true,
                                      true, true, true, true, true, true, true};
  // The header of a text column between the name and the amounts that some tables have
  // (ReportRow::note); empty for none.
  std::string noteHeader;
  int decimals = 0;                            // decimals of every amount
  bool thousandsDelimiters = false;            // whether the text report groups thousands
  std::vector<std::string> signatures;         // the lines under the table
};

// The headers that the exports give the columns of the dotted key and the whole name, after
// the report's own columns.
constexpr const char* kDottedKeyHeader = "Cont";
constexpr const char* kWholeNameHeader = "Denumirea intreaga";

// Receives a report's heading once, then its lines in the order of the text.
class ReportRowSink {
 public:
  virtual ~ReportRowSink() = default;
  virtual void Heading(const ReportHeading& heading) = 0;
  virtual void Row(const ReportRow& row) = 0;
  // A row the sink may take over; by default it is received as Row receives it.
  virtual void TakeRow(ReportRow&& row) { Row(row); }
  // At most `rows` rows follow the heading: room may be made for them.
  virtual void Expect(size_t rows) { (void)rows; }
};

// A whole report kept in memory: what the exports write and the windows keep.
struct ReportTable {
  ReportHeading heading;
  std::vector<ReportRow> rows;
};

// A sink that keeps everything it receives in a ReportTable.
class ReportTableSink : public ReportRowSink {
 public:
  void Heading(const ReportHeading& heading) override { table_.heading = heading; }
  void Row(const ReportRow& row) override { table_.rows.push_back(row); }
  void TakeRow(ReportRow&& row) override { table_.rows.push_back(std::move(row)); }
  // Room for `rows` more, asked to be backed by huge pages: a large table then costs a page
  // fault every 2 MB rather than every 4 kB.
  void Expect(size_t rows) override;
  const ReportTable& Table() const { return table_; }
  ReportTable TakeTable() { return std::move(table_); }

 private:
  ReportTable table_;
};

}  // namespace brolaj
