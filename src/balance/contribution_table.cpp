/*
 * Breaks a line of the consolidated balance down into one row per firm and closing rows, and lists
 * the amounts the run left out; each comes as text lines for a window and as report rows for the
 * exports. A line is first resolved to a set of nodes, RowsOver adds up the firms' amounts over
 * that set, and the text and report builders only format the finished table. Both forms of the
 * left-out list are built from LeftOutLines, so they hold the same rows. The sources are only
 * read, and results are returned by value.
 */
#include "balance/contribution_table.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "balance/balance_report.h"
#include "data/file_access.h"
#include "platform/dos/dos_error.h"
#include "print/text_table.h"

namespace brolaj {

namespace {

constexpr const char* kSumLabel = "TOTAL";
constexpr const char* kRoundingLabel = "Diferente de rotunjire";
constexpr const char* kReportLabel = "Balanta consolidata";
constexpr const char* kChangedNote = "balanta firmei s-a schimbat de la brolare";
constexpr const char* kVanishedNote = "balanta firmei nu mai exista";
constexpr const char* kTooLargeNote = "sumele ies din domeniul exact";

// Accounts of classes 8 and 9 stay out of the general total; ContributionsOf still collects them
// for the total of their own class.
bool OwnClassTotal(char accountClass) { return accountClass == '8' || accountClass == '9'; }

// The class is the first decimal digit: 401 gives '4', 1012 gives '1'.
char ClassOf(uint16_t number) { return std::to_string(number)[0]; }

void AddTo(TwelveAmounts& total, const TwelveAmounts& line) {
  for (size_t i = 0; i < total.size(); ++i) total[i] += line[i];
}

SixAmounts Plus(SixAmounts a, const SixAmounts& b) {
  for (size_t i = 0; i < a.size(); ++i) a[i] += b[i];
  return a;
}

// The rows for the report lines of `nodes` (each shown with its top-level account's side).
std::vector<ContributionRow> RowsOver(const ConsolidationSources& sources, const std::vector<uint32_t>& nodes) {
  const int firmCount = int(sources.Firms().size());
  std::vector<ContributionRow> rows;
  // Firm totals and the two closing lines grow side by side over the nodes. LineColumns is applied
  // to each node before adding, since the result depends on that node's side and a total may mix
  // accounts of different sides.
  std::vector<TwelveAmounts> firmTotals(size_t(firmCount), TwelveAmounts{});
  TwelveAmounts sums{}, report{};
  for (const uint32_t node : nodes) {
    const uint16_t side = sources.Nodes()[node].side;
    SixAmounts summed{};
    for (int k = 0; k < firmCount; ++k) {
      const SixAmounts six = sources.AmountsOf(k, node);
      AddTo(firmTotals[size_t(k)], LineColumns(six, side));
      summed = Plus(summed, six);
    }
    // The sum row's columns come from the firms' summed six amounts, not from adding the firms'
    // finished columns, so its computed columns need not equal the firm rows added up.
    AddTo(sums, LineColumns(summed, side));
    // Index -1 asks for the consolidated amounts themselves; indices from 0 are firms.
    AddTo(report, LineColumns(sources.AmountsOf(-1, node), side));
  }
  for (int k = 0; k < firmCount; ++k) {
    const FirmSource& firm = sources.Firms()[size_t(k)];
    ContributionRow row;
    row.firm = firm.path;
    row.name = firm.name.value_or("");
    // Only an unchanged file lets its firm's figures be shown. The firm's amounts have already
    // entered `sums` above, so the sum row counts a changed or vanished firm too, although its own
    // row carries just a note.
    switch (sources.ChangeOf(k)) {
      case FirmFileChange::kSame:
        if (sources.Representable()) {
          row.amounts = firmTotals[size_t(k)];
        } else {
          row.note = kTooLargeNote;
        }
        break;
      case FirmFileChange::kChanged: row.note = kChangedNote; break;
      case FirmFileChange::kVanished: row.note = kVanishedNote; break;
    }
    rows.push_back(std::move(row));
  }
  ContributionRow sum;
  sum.kind = ContributionRowKind::kSum;
  sum.firm = kSumLabel;
  if (sources.Representable()) {
    sum.amounts = sums;
  } else {
    sum.note = kTooLargeNote;
  }
  rows.push_back(sum);
  // The two extra rows appear only when the rounded parts miss the report's own figure. Without
  // decimals, two firms at 0.4 show 0 and 0, so the sum is 0, while the report rounds 0.8 to 1;
  // the rounding row then holds 1 - 0 = 1.
  if (sources.Representable() && sums != report) {
    ContributionRow rounding;
    rounding.kind = ContributionRowKind::kRounding;
    rounding.firm = kRoundingLabel;
    rounding.amounts = report;
    for (size_t i = 0; i < report.size(); ++i) (*rounding.amounts)[i] -= sums[i];
    rows.push_back(rounding);
    ContributionRow line;
    line.kind = ContributionRowKind::kReport;
    line.firm = kReportLabel;
    line.amounts = report;
    rows.push_back(line);
  }
  return rows;
}

std::string FigureText(Scaled value, int decimals) { return ScaledText(value, decimals, false); }

}  // namespace

TwelveAmounts LineColumns(const SixAmounts& six, uint16_t side) {
  TwelveAmounts columns{};
  // Indices 0 to 5 are columns 3 to 8. ComputeColumns works in place on the same array to fill
  // columns 9 to 14, so the copy has to come first.
  std::copy(six.begin(), six.end(), columns.begin());
  ComputeColumns(columns, side);  // beyond the exact range columns 9 to 14 stay 0
  return columns;
}

ContributionTable ContributionsOfAccount(const ConsolidationSources& sources, uint32_t node) {
  ContributionTable table;
  table.key = sources.DottedKey(node);
  table.name = sources.NameOf(node);
  table.title = "Contributii: " + table.key;
  if (!table.name.empty()) table.title.append(" ").append(table.name);
  table.rows = RowsOver(sources, {node});
  return table;
}

// Accounts and analytics go by their node. For a total the nodes are gathered from the written
// lines and `key` stays empty, which ContributionsSubject takes as the sign to use the name
// instead.
ContributionTable ContributionsOf(const ConsolidationSources& sources, const ReportLineTarget& line) {
  if (line.kind == ReportRowKind::kAccount || line.kind == ReportRowKind::kAnalytic)
    return ContributionsOfAccount(sources, line.node);
  // A total adds up the account lines written before it: its class's, or those of every
  // class that enters the general total.
  std::vector<uint32_t> nodes;
  for (const ReportLineTarget& written : sources.Lines()) {
    // Stopping here relies on Lines() being in rising textLine order, as the binary search in
    // TargetFrom does too.
    if (written.textLine >= line.textLine) break;
    // Analytic lines are passed over because the totals add up the account lines; taking both
    // would count the same amounts twice.
    if (written.kind != ReportRowKind::kAccount) continue;
    const char accountClass = ClassOf(sources.Nodes()[written.node].number);
    // A class total matches on the digit alone, so the total of class 8 does collect its accounts.
    // The other branch serves the general total.
    if (line.kind == ReportRowKind::kClassTotal ? accountClass == line.accountClass : !OwnClassTotal(accountClass))
      nodes.push_back(written.node);
  }
  ContributionTable table;
  table.name = line.kind == ReportRowKind::kClassTotal ? std::string("TOTAL CLASA ") + line.accountClass
                                                       : std::string("TOTAL GENERAL");
  table.title = "Contributii: " + table.name;
  table.rows = RowsOver(sources, nodes);
  return table;
}

namespace {

using AmountHeaders = std::array<std::string, 12>;

// The headers of the balance's columns 3 to 14 where its list has none.
const AmountHeaders kAmountHeaders = {
    "Sold initial\ndebitor",   "Sold initial\ncreditor",   "Rulaj anterior\ndebitor", "Rulaj anterior\ncreditor",
    "Rulaj luna\ndebitor",     "Rulaj luna\ncreditor",     "Rulaj cumulat\ndebitor",  "Rulaj cumulat\ncreditor",
    "Total sume\ndebitor",     "Total sume\ncreditor",     "Sold final\ndebitor",     "Sold final\ncreditor"};

// The amount columns' headers as the balance of `report` (its heading) shows them: the
// balance list's own, or kAmountHeaders for a column without one.
AmountHeaders AmountHeadersOf(const ReportHeading& report) {
  AmountHeaders headers = kAmountHeaders;
  // The heading's first two headers belong to the key and the name, so amount column i has its
  // header at i + 2.
  for (size_t i = 0; i < headers.size(); ++i)
    if (!report.columnHeaders[i + 2].empty()) headers[i] = report.columnHeaders[i + 2];
  return headers;
}

// The first `count` amount columns of a text table, with their headers' lines.
std::vector<TextTable::Column> AmountColumns(const AmountHeaders& headers, size_t count) {
  std::vector<TextTable::Column> columns;
  for (size_t i = 0; i < count && i < headers.size(); ++i) {
    TextTable::Column column{{}, true};
    std::string_view rest = headers[i];
    // Each '\n' ends one header line and the text after the last one is added below the loop:
    // "Rulaj luna\ndebitor" gives two lines, a header without a break gives one.
    for (size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
      column.header.emplace_back(rest.substr(0, end));
      rest.remove_prefix(end + 1);
    }
    column.header.emplace_back(rest);
    columns.push_back(std::move(column));
  }
  return columns;
}

}  // namespace

TableText ContributionText(const ContributionTable& table, int decimals, const ReportHeading& report) {
  std::vector<TextTable::Column> columns = {{{"Firma"}, false}, {{"Denumirea firmei"}, false}};
  for (TextTable::Column& c : AmountColumns(AmountHeadersOf(report), 12)) columns.push_back(std::move(c));
  TextTable text(std::move(columns));
  for (const ContributionRow& row : table.rows) {
    // A row without figures says why in the name column, which stays in view.
    std::vector<std::string> cells = {row.firm, row.name};
    if (row.amounts) {
      for (const Scaled a : *row.amounts) cells.push_back(FigureText(a, decimals));
    } else {
      // With a name the cell reads "name - note", without one just the note. Such a row has two
      // cells and no amounts.
      cells[1] += (row.name.empty() ? "" : " - ") + row.note;
    }
    text.AddRow(std::move(cells), row.kind != ContributionRowKind::kFirm);
  }
  TableText out;
  out.lines = {table.title, ""};
  for (std::string& line : text.Lines()) out.lines.push_back(std::move(line));
  // The title and the blank line stand above the table's own header lines, hence the 2.
  out.headerLines = int32_t(2 + text.HeaderLineCount());
  out.fixedColumns = int32_t(text.WidthOf(2));
  return out;
}

namespace {

// A line of the left-out list: firm, key, note and the six rounded amounts; a total line has
// no key.
struct LeftOutLine {
  std::string firm, key, note;
  SixAmounts amounts{};
};

// The left-out accounts in the run's order, then the totals per firm of the synthetic ones.
std::vector<LeftOutLine> LeftOutLines(const ConsolidationSources& sources) {
  std::vector<LeftOutLine> lines;
  // Being ordered by the firm's place, the map gives the totals in set order, whatever order the
  // left-out amounts came in.
  std::map<int, LeftOutLine> totals;  // by the firm's place in the set
  for (const LeftOutAmount& left : sources.LeftOut()) {
    LeftOutLine line;
    line.firm = left.firmPath;
    line.key = left.account.key;
    // The part before the last dot is the account above: "401.1.2" is noted under "401.1". A key
    // without a dot is synthetic and gets no note.
    const size_t dot = line.key.rfind('.');
    if (dot != std::string::npos)
      line.note = (left.account.withinLeftOut ? "sub " : "inclus in ") + line.key.substr(0, dot);
    for (size_t i = 0; i < 6; ++i)
      line.amounts[i] = ScaleAmount(left.account.amounts[i], sources.Decimals(), TieRule::kAwayFromZero).value_or(0);
    LeftOutLine& total = totals[left.firm];
    total.firm = "TOTAL " + left.firmPath;
    // Only synthetic accounts are added. If 401 with 100 and its analytic 401.1 with 100 are both
    // left out, the firm's total is 100, not 200. A firm with only analytics left out still gets a
    // total line, of zeros.
    if (dot == std::string::npos) total.amounts = Plus(total.amounts, line.amounts);
    lines.push_back(std::move(line));
  }
  for (auto& [firm, total] : totals) lines.push_back(std::move(total));
  return lines;
}

// Starts from an empty heading and copies just the fields that describe the run, so the rest of
// the balance's heading, such as its signatures, does not reach the exported table.
ReportHeading HeadingFor(const std::string& title, const std::string& key, const std::string& name,
                         int decimals, const ReportHeading& report) {
  ReportHeading heading;
  heading.title = title;
  heading.period = report.period;
  heading.firm = report.firm;
  heading.firms = report.firms;
  heading.thousandsDelimiters = report.thousandsDelimiters;
  heading.decimals = decimals;
  heading.columnHeaders[0] = key;
  heading.columnHeaders[1] = name;
  const AmountHeaders headers = AmountHeadersOf(report);
  for (size_t i = 0; i < headers.size(); ++i) heading.columnHeaders[i + 2] = headers[i];
  return heading;
}

}  // namespace

TableText LeftOutText(const ConsolidationSources& sources, const ReportHeading& report) {
  const int decimals = sources.Decimals();
  std::vector<TextTable::Column> columns = {{{"Firma"}, false}, {{"Cont"}, false}, {{"Nota"}, false}};
  for (TextTable::Column& c : AmountColumns(AmountHeadersOf(report), 6)) columns.push_back(std::move(c));
  TextTable text(std::move(columns));
  bool firstTotal = true;
  for (const LeftOutLine& line : LeftOutLines(sources)) {
    std::vector<std::string> cells = {line.firm, line.key, line.note};
    for (const Scaled a : line.amounts) cells.push_back(FigureText(a, decimals));
    const bool total = line.key.empty();
    // The flag is set on the first total only, where the accounts end; LeftOutLines puts the
    // totals last, so it is set at most once.
    text.AddRow(std::move(cells), total && firstTotal);
    firstTotal = firstTotal && !total;
  }
  TableText out;
  out.lines = {kLeftOutTitle, ""};
  // With nothing left out the table is dropped for one sentence, and headerLines and fixedColumns
  // stay 0.
  if (sources.LeftOut().empty()) {
    out.lines.push_back("Toate sumele firmelor au fost incluse.");
    return out;
  }
  for (std::string& line : text.Lines()) out.lines.push_back(std::move(line));
  out.headerLines = int32_t(2 + text.HeaderLineCount());
  out.fixedColumns = int32_t(text.WidthOf(2));
  return out;
}

ReportTable LeftOutReportTable(const ConsolidationSources& sources, const ReportHeading& report) {
  ReportTable table;
  table.heading = HeadingFor(kLeftOutTitle, "Firma", "Cont", sources.Decimals(), report);
  table.heading.noteHeader = "Nota";
  // Columns 0 and 1 are key and name, 2 to 7 the six amounts; 8 to 13 would be the computed
  // columns, which a left-out line does not have.
  for (size_t i = 8; i < 14; ++i) table.heading.columnShown[i] = false;
  for (const LeftOutLine& line : LeftOutLines(sources)) {
    ReportRow row;
    row.kind = line.key.empty() ? ReportRowKind::kGeneralTotal : ReportRowKind::kAccount;
    row.key = line.firm;
    row.name = line.key;
    row.note = line.note;
    row.dottedKey = line.key;
    for (size_t i = 0; i < 6; ++i) row.amounts[i] = line.amounts[i];
    table.rows.push_back(std::move(row));
  }
  return table;
}

ReportTable ContributionReportTable(const ContributionTable& contributions, const ConsolidationSources& sources,
                                    const ReportHeading& report) {
  ReportTable table;
  table.heading = HeadingFor(contributions.title, "Firma", "Denumirea firmei", sources.Decimals(), report);
  for (const ContributionRow& c : contributions.rows) {
    if (!c.amounts) {
      // A row without figures becomes a "firm: note" line among the signatures, so the export
      // still tells why that firm is absent from the rows.
      table.heading.signatures.push_back(c.firm + ": " + c.note);
      continue;
    }
    ReportRow row;
    row.kind = c.kind == ContributionRowKind::kFirm ? ReportRowKind::kAccount
               : c.kind == ContributionRowKind::kRounding ? ReportRowKind::kClassTotal
                                                          : ReportRowKind::kGeneralTotal;
    row.key = c.firm;
    row.name = c.name;
    row.dottedKey = contributions.key;
    row.wholeName = contributions.name;
    row.amounts = *c.amounts;
    table.rows.push_back(std::move(row));
  }
  return table;
}

// The bytes are gathered first and handed over in one call. The last line gets its CR LF too, and
// an empty list gives an empty content.
bool WriteTextLines(const std::string& fileName, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes.append(line).append("\r\n");
  return WriteWholeFile(fileName, bytes) == dos::kOk;
}

}  // namespace brolaj
