/*
 * Lists, account by account, the consolidated balance before and after the eliminations are taken
 * off it. The constructor binds the list engine to the inherited value fields; Produce hands the
 * heading to the row sink, then Body gets the lines from WorksheetLines, and each is copied into
 * those fields by SetValues before the engine composes it. A sink must therefore be set before
 * Produce if it is to receive the heading. The count of written lines, compared before and after
 * each row, decides whether the row also goes to the sink and to lines_.
 */
#include "balance/elimination_worksheet.h"

#include <algorithm>

#include "balance/balance_report.h"
#include "data/text_routines.h"
#include "data/working_period.h"
#include "state/module_state.h"
#include "tools/firm_data.h"
#include "ui/message_box.h"

namespace brolaj {

namespace {

// WriteWorksheetLine and CloseClass must use the same answer: rows of these classes are composed
// at level 2 and their class total is read from level 2, while the other classes' total is read
// from level 3.
bool OwnClassTotal(char accountClass) { return accountClass == '8' || accountClass == '9'; }

// `text` without the blanks around it.
std::string Stripped(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The worksheet's figures of `node`; none beyond the exact range.
std::optional<std::array<Scaled, 6>> LineFigures(const ConsolidationSources& sources, const Eliminations& eliminations,
                                                 uint32_t node) {
  const uint16_t side = sources.Nodes()[node].side;
  std::array<Scaled, 12> columns{};
  const SixAmounts six = sources.AmountsOf(-1, node);
  std::copy(six.begin(), six.end(), columns.begin());
  if (!ComputeColumns(columns, side)) return std::nullopt;
  LineElimination booked;
  if (const auto found = eliminations.byNode.find(node); found != eliminations.byNode.end()) booked = found->second;
  // The bookings work on the signed net balance, debit positive: 500 with a booked credit of 300
  // leaves 200. Only then does FinalBalanceOf place the result on debit or credit by the account's
  // side. Each step can leave the exact range, so an empty result is carried to the check below.
  const auto before = AddScaled(columns[8], -columns[9]);
  const auto withDebit = before ? AddScaled(*before, booked.debit) : std::nullopt;
  const auto after = withDebit ? AddScaled(*withDebit, -booked.credit) : std::nullopt;
  if (!after) return std::nullopt;
  const FinalBalance<Scaled> final = FinalBalanceOf(*after, side);
  return std::array<Scaled, 6>{columns[10], columns[11], booked.debit, booked.credit, final.debit, final.credit};
}

// `setup` with the decimals of the balance, in whose units every figure is held.
ListSetup WithDecimals(ListSetup setup, int decimals) {
  if (setup.Page) setup.Page->DecimalCount = uint8_t(decimals);
  return setup;
}

}  // namespace

std::optional<std::vector<WorksheetLine>> WorksheetLines(const ConsolidationSources& sources,
                                                         const Eliminations& eliminations, bool allLines) {
  const std::vector<ChartNode>& nodes = sources.Nodes();
  std::vector<std::pair<uint32_t, uint32_t>> accounts;  // rank, node
  // A node's `end` is the index just past its analytics, so this steps from one synthetic account
  // to the next: with nodes[0].end == 4 the second account is node 4.
  for (uint32_t node = 0; node < nodes.size(); node = nodes[node].end) {
    accounts.emplace_back(KeyTextRank(nodes[node].number), node);
  }
  // Accounts of equal rank keep their chart order because the sort is stable.
  std::stable_sort(accounts.begin(), accounts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<WorksheetLine> lines;
  std::vector<uint32_t> depth(nodes.size(), 0);
  for (const auto& [rank, account] : accounts) {
    for (uint32_t node = account; node < nodes[account].end; ++node) {
      // Set before any line is skipped, because analytics further down read their parent's depth
      // even when the parent itself is not listed.
      if (node != account) depth[node] = depth[nodes[node].parent] + 1;
      const bool touched = eliminations.byNode.contains(node);
      if (!allLines && !touched) continue;
      const auto figures = LineFigures(sources, eliminations, node);
      if (!figures) return std::nullopt;
      // Reached by untouched lines only with `allLines`; a line with eliminations is kept whatever
      // its figures.
      if (!touched && std::all_of(figures->begin(), figures->end(), [](Scaled a) { return a == 0; })) continue;
      lines.push_back({node, int(depth[node]), sources.DottedKey(node), std::string(sources.NameOf(node)), *figures});
    }
  }
  return lines;
}

// WorksheetValues is the first base, so the fields whose addresses ListEngine receives already
// exist. `setup` is copied, not moved, into WithDecimals because the body still reads its columns.
EliminationWorksheet::EliminationWorksheet(ListSetup setup, std::optional<PrintBlock> printBlock,
                                           const std::string& fileName, const ConsolidationSources& sources,
                                           const Eliminations& eliminations, bool allLines)
    : ListEngine(WithDecimals(setup, sources.Decimals()),
                 {&Key, &Name, &Amounts[0], &Amounts[1], &Amounts[2], &Amounts[3], &Amounts[4], &Amounts[5]},
                 std::move(printBlock), "", fileName, false),
      sources_(sources),
      eliminations_(eliminations),
      allLines_(allLines) {
  size_t printed = 0;
  for (size_t record = 0; record < setup.Columns.size() && record < headers_.size(); ++record) {
    headers_[record] = HeaderText(setup.Columns[record]);
    // Printed columns are numbered from 1, leaving 0 for a value that is not printed: if the
    // second of four is hidden, printed_ starts 1, 0, 2, 3.
    if (setup.Columns[record].IsPrinted()) printed_[record] = ++printed;
  }
}

EliminationWorksheet::~EliminationWorksheet() { EliminationWorksheet::Done(); }

ReportHeading EliminationWorksheet::MakeHeading() const {
  ReportHeading heading;
  heading.title = ListTitle;
  heading.period = MonthName(CurrentMonth).substr(0, 3) + " " + ZeroPad(CurrentYear, 4);
  heading.firm = FirmIdentity.FirmName;
  for (const FirmSource& firm : sources_.Firms()) heading.firms.push_back(firm.path);
  heading.columnShown.fill(false);
  for (size_t i = 0; i < kEliminationColumns; ++i) {
    heading.columnHeaders[i] = headers_[i];
    heading.columnShown[i] = printed_[i] != 0;
  }
  heading.decimals = DecimalCount;
  heading.thousandsDelimiters = ThousandsDelimiters();
  if (!FilterText2.empty()) heading.signatures.push_back(FilterText2);
  if (!Signatures.empty()) heading.signatures.push_back(Signatures);
  return heading;
}

void EliminationWorksheet::Produce() {
  if (Failed) return;
  if (rowSink_) rowSink_->Heading(MakeHeading());
  BeginList();
  Body();
  // CloseClass leaves the last class in Title and WriteTotal joins Title to the label; without
  // this the general total's row would be named like "TOTAL GENERAL CLASA 7".
  Title.clear();
  WriteTotal(ReportRowKind::kGeneralTotal, " TOTAL GENERAL", 4);
  WriteLine(TableBottom());
}

void EliminationWorksheet::SetValues(const WorksheetLine& line) {
  // Indents the key by one blank per level, so a second-level analytic starts two columns in; the
  // rows for the sink take the key without the indent.
  Key.assign(size_t(line.level), ' ').append(line.key);
  Name = line.name;
  for (size_t i = 0; i < Amounts.size(); ++i) Amounts[i] = {line.amounts[i], ScaledToAmount(line.amounts[i], DecimalCount)};
}

void EliminationWorksheet::HandRow(ReportRow row, int64_t linesBefore) {
  // An unchanged count means that the list did not write the row, so the exports must not show it
  // either. Otherwise the count before writing is the row's line in the text, counted from 0.
  if (!rowSink_ || LinesWritten() == linesBefore) return;
  row.textLine = linesBefore;
  rowSink_->Row(row);
}

bool EliminationWorksheet::WriteWorksheetLine(const WorksheetLine& line, bool ownClassTotal) {
  SetValues(line);
  const int64_t before = LinesWritten();
  bool more = true;
  if (line.level > 0) {
    // Analytics are composed at level 0 to stay out of the totals: their amounts are already in
    // the synthetic account's line and would count twice.
    if (RowAccepted()) WriteLine(ComposeRow(0, 0));
  } else if (ownClassTotal) {
    if (RowAccepted()) WriteLine(ComposeRow(2, 2));
    more = !Failed;
  } else {
    more = WriteRow();
  }
  if (LinesWritten() > before) {
    const ReportRowKind kind = line.level > 0 ? ReportRowKind::kAnalytic : ReportRowKind::kAccount;
    lines_.push_back({before, kind, line.node, 0});
    ReportRow row;
    row.kind = kind;
    row.level = line.level;
    row.key = line.key;
    row.name = line.name;
    row.dottedKey = line.key;
    row.wholeName = line.name;
    std::copy(line.amounts.begin(), line.amounts.end(), row.amounts.begin());
    HandRow(std::move(row), before);
  }
  return more && !Failed;
}

void EliminationWorksheet::Body() {
  const auto lines = WorksheetLines(sources_, eliminations_, allLines_);
  if (!lines) {
    MessageBox("O valoare a foii de consolidare iese din domeniul exact\r(sub 10^" +
                   std::to_string(38 - DecimalCount) + ").",
               mfError | mfOKButton);
    Failed = true;
    return;
  }
  char accountClass = 0;
  for (const WorksheetLine& line : *lines) {
    // The lines come in key order, so a new first character means the previous class is complete.
    // Going from 462 to 512 closes class 4 before 512 is written; going from 401 to 411 does not.
    if (line.level == 0 && line.key[0] != accountClass) {
      if (accountClass != 0) CloseClass(accountClass);
      accountClass = line.key[0];
    }
    if (line.level == 0 && line.node != lines->front().node) WriteLine(RowSeparator());
    if (!WriteWorksheetLine(line, OwnClassTotal(accountClass))) return;
  }
  // No later account triggers the close of the last class, so it is done here; with no lines at
  // all accountClass is still 0 and no class total is written.
  if (accountClass != 0) CloseClass(accountClass);
}

void EliminationWorksheet::CloseClass(char accountClass) {
  WriteLine(RowSeparator());
  Title = std::string("CLASA ") + accountClass;
  WriteTotal(ReportRowKind::kClassTotal, "TOTAL", OwnClassTotal(accountClass) ? 2 : 3);
  WriteLine(TotalRule());
}

void EliminationWorksheet::WriteTotal(ReportRowKind kind, const std::string& label, int level) {
  ReportRow row;
  row.kind = kind;
  for (size_t i = 0; i < 6; ++i) {
    // The first two values are the key and the name, so amount i is value i + 2. Amounts whose
    // column is hidden or not totalled are left as ReportRow initialises them.
    const size_t column = printed_[i + 2];
    if (column != 0 && (ColumnKind(column) == tkTotal || ColumnKind(column) == tkTotalMarked)) {
      row.amounts[i] = ExactTotal(column, level);
    }
  }
  // Stripping removes the label's leading blank and the one left behind by an empty Title; the
  // text line below keeps the label as given.
  row.name = Stripped(label + " " + Title);
  row.wholeName = row.name;
  const int64_t before = LinesWritten();
  WriteLine(TotalLine(true, label, level));
  HandRow(std::move(row), before);
}

}  // namespace brolaj
