// The reconciliation list of a group's eliminations: for each pair of firms and reciprocal
// pair of accounts, both firms' balances, the part eliminated and the difference left, with a
// total per pair of firms and a general total; the firms without a partner number are named
// once above the table. As text lines for a list file and as report rows for the exports.
#pragma once

#include <string>

#include "balance/contribution_table.h"
#include "balance/eliminations.h"
#include "print/report_rows.h"

namespace brolaj {

constexpr const char* kReconciliationFile = "Reconcil.txt";
constexpr const char* kReconciliationTitle = "Reconcilierea decontarilor din grup";

// With `differencesOnly`, only the matches that leave something to reconcile (Open).
TableText ReconciliationText(const ConsolidationSources& sources, const Eliminations& eliminations,
                             bool differencesOnly);
// The same as report rows: a match is an account row (key the two firms, name the two
// accounts and the note), a pair's total a class total, the last row the general total;
// amounts 0 to 3 the holder's balance, the counterpart's, the eliminated part, the difference.
ReportTable ReconciliationReportTable(const ConsolidationSources& sources, const Eliminations& eliminations,
                                      bool differencesOnly, const ReportHeading& report = {});

}  // namespace brolaj
