/*
 * Turns a group's eliminations into one sequence of lines and gives that sequence two shapes.
 * Lines builds it, with NoteOf wording what stands in the way of a match; ReconciliationText lays
 * it out as a text table and ReconciliationReportTable as report rows, so both show the same lines
 * and sums. Remarks serves both as well: its sentences stand above the text table and go into the
 * report heading as its signatures.
 */
#include "balance/reconciliation_list.h"

#include "print/text_table.h"

namespace brolaj {

namespace {

// A line of the list: a match, a pair's total or the general total.
struct ReconciliationLine {
  ReportRowKind kind = ReportRowKind::kAccount;
  std::string firms;     // "A > B" for a match, "A - B" for a pair's total
  std::string accounts;  // "X.P(B) / Y.P(A)"
  std::array<Scaled, 4> amounts{};  // a, b, eliminated, difference
  std::string note;
};

// The first reason that holds is the one given: an account left out, then a zero balance, then
// equal signs. When both accounts are left out, the holder's key is the one named.
std::string NoteOf(const EliminationMatch& m, const std::string& holder, const std::string& counterpart) {
  if (m.holderLeftOut || m.counterpartLeftOut) {
    const std::string& key = m.holderLeftOut ? m.holderKey : m.counterpartKey;
    return key + " lipseste din planul de conturi al primei firme: nu se poate elimina";
  }
  if (m.holderBalance == 0) return holder + " nu are sold";
  if (m.counterpartBalance == 0) return counterpart + " nu are sold";
  // Neither balance is zero here, so "not above 0" means negative: 500 and 300 get this note, 500
  // and -300 get none.
  if ((m.holderBalance > 0) == (m.counterpartBalance > 0)) return "solduri de acelasi sens";
  return {};
}

void Add(std::array<Scaled, 4>& total, const std::array<Scaled, 4>& amounts) {
  for (size_t i = 0; i < total.size(); ++i) total[i] += amounts[i];
}

// A pair's total is closed when a match of another pair comes, so the matches of one pair must
// stand together in `eliminations.matches`; apart, they would get a total for each run.
std::vector<ReconciliationLine> Lines(const ConsolidationSources& sources, const Eliminations& eliminations,
                                      bool differencesOnly) {
  auto path = [&](int firm) { return sources.Firms()[size_t(firm)].path; };
  std::vector<ReconciliationLine> lines;
  ReconciliationLine general{ReportRowKind::kGeneralTotal, "TOTAL GENERAL", "", {}, ""};
  // Empty until the first match is listed, so that closeGroup writes no total before it, nor when
  // no match is listed.
  std::optional<std::pair<int, int>> group;
  ReconciliationLine pairTotal;
  auto closeGroup = [&] {
    if (group) lines.push_back(pairTotal);
  };
  for (const EliminationMatch& m : eliminations.matches) {
    // Skipped before any total is touched: the totals cover just the matches listed, and a pair
    // with nothing open gets no total line.
    if (differencesOnly && !m.Open()) continue;
    // The smaller index goes first, so that both directions share one total: holder 2 with
    // counterpart 0 and holder 0 with counterpart 2 both give (0, 2).
    const std::pair<int, int> firms(std::min(m.holder, m.counterpart), std::max(m.holder, m.counterpart));
    if (group != firms) {
      closeGroup();
      group = firms;
      pairTotal = {ReportRowKind::kClassTotal, "Total " + path(firms.first) + " - " + path(firms.second), "", {}, ""};
    }
    ReconciliationLine line{ReportRowKind::kAccount,
                            path(m.holder) + " > " + path(m.counterpart),
                            m.holderKey + " / " + m.counterpartKey,
                            {m.holderBalance, m.counterpartBalance, m.eliminated, m.difference},
                            NoteOf(m, path(m.holder), path(m.counterpart))};
    // The first amount of a total adds the holders' balances, whichever firm of the pair the
    // holder is in each match.
    Add(pairTotal.amounts, line.amounts);
    Add(general.amounts, line.amounts);
    lines.push_back(std::move(line));
  }
  // No further match comes to close the last pair.
  closeGroup();
  lines.push_back(general);
  return lines;
}

// What the list says above its table: the firms without a partner number, once each.
std::vector<std::string> Remarks(const ConsolidationSources& sources, const Eliminations& eliminations) {
  std::vector<std::string> remarks;
  for (const int firm : eliminations.withoutPartner) {
    remarks.push_back("Firma " + sources.Firms()[size_t(firm)].path +
                      " nu are numar de partener: nu intra in eliminari.");
  }
  // Looks at all the matches, not the listed ones: a list of differences that comes out empty
  // because every match is settled does not get this remark.
  if (eliminations.matches.empty()) remarks.push_back("Nu exista solduri intre firmele grupului.");
  return remarks;
}

}  // namespace

TableText ReconciliationText(const ConsolidationSources& sources, const Eliminations& eliminations,
                             bool differencesOnly) {
  TextTable text({{{"Firme"}, false},
                  {{"Conturi"}, false},
                  {{"Sold", "detinator"}, true},
                  {{"Sold", "partener"}, true},
                  {{"Eliminat"}, true},
                  {{"Diferenta"}, true},
                  {{"Observatii"}, false}});
  const int decimals = sources.Decimals();
  bool afterTotal = false;  // a rule after each total, as before it
  for (const ReconciliationLine& line : Lines(sources, eliminations, differencesOnly)) {
    std::vector<std::string> cells = {line.firms, line.accounts};
    for (const Scaled a : line.amounts) cells.push_back(ScaledText(a, decimals, false));
    cells.push_back(line.note);
    const bool total = line.kind != ReportRowKind::kAccount;
    text.AddRow(std::move(cells), total || afterTotal);
    afterTotal = total;
  }
  TableText out;
  out.lines = {kReconciliationTitle, ""};
  for (std::string& remark : Remarks(sources, eliminations)) out.lines.push_back(std::move(remark));
  // The title and the blank line under it make two, so more than two means there are remarks,
  // which need a blank line of their own before the table.
  if (out.lines.size() > 2) out.lines.emplace_back();
  // Taken before the table's lines are appended, since the header lines count from the top of the
  // whole text: one remark gives 2 + 1 + 1 = 4 lines above the table.
  const size_t above = out.lines.size();
  for (std::string& line : text.Lines()) out.lines.push_back(std::move(line));
  out.headerLines = int32_t(above + text.HeaderLineCount());
  out.fixedColumns = int32_t(text.WidthOf(2));
  return out;
}

ReportTable ReconciliationReportTable(const ConsolidationSources& sources, const Eliminations& eliminations,
                                      bool differencesOnly, const ReportHeading& report) {
  ReportTable table;
  ReportHeading& heading = table.heading;
  heading.title = kReconciliationTitle;
  heading.period = report.period;
  heading.firm = report.firm;
  for (const FirmSource& firm : sources.Firms()) heading.firms.push_back(firm.path);
  heading.columnHeaders = {"Firme", "Conturi", "Sold\ndetinator", "Sold\npartener", "Eliminat", "Diferenta"};
  // The flags shown must match the six headers just set; the rest stay off.
  heading.columnShown.fill(false);
  std::fill(heading.columnShown.begin(), heading.columnShown.begin() + 6, true);
  heading.decimals = sources.Decimals();
  heading.thousandsDelimiters = report.thousandsDelimiters;
  heading.signatures = Remarks(sources, eliminations);
  for (const ReconciliationLine& line : Lines(sources, eliminations, differencesOnly)) {
    ReportRow row;
    row.kind = line.kind;
    if (line.kind == ReportRowKind::kAccount) {
      row.key = line.firms;
      // The report has no column for the note, so it follows the accounts in the name.
      row.name = line.note.empty() ? line.accounts : line.accounts + " - " + line.note;
    } else {
      row.name = line.firms;  // a total's label
    }
    // Fills the first four amounts of the row; any others keep their initial value.
    std::copy(line.amounts.begin(), line.amounts.end(), row.amounts.begin());
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace brolaj
