// The report as JSON for other programs: its title, period, firm, the firms of the set, the
// note of the list's filters, the headers of the columns the text prints, its lines and the
// lines under the table. Amounts are decimal strings with the list's decimals, exact
// ("-1234.50"), never binary numbers.
//
//   {"title": ..., "period": ..., "firm": ..., "firms": [...], "filter": "", "decimals": 2,
//    "columns": [{"header": "Simbol\ncont"}, ...],
//    "lines": [{"kind": "analytic", "level": 1, "key": "4281", "name": ...,
//               "amounts": ["0.00", ...], "dotted_key": "428.1", "whole_name": ...}, ...],
//    "signatures": [...]}
//
// "key", "name" (then "note", in a table with a note column) and the amounts are those of the
// printed columns, in the order of "columns"; "dotted_key" and "whole_name" are the account's
// key with its dots and its name uncut.
#pragma once

#include <ostream>

#include "print/report_rows.h"

namespace brolaj {

void WriteJson(const ReportTable& table, std::ostream& out);

}  // namespace brolaj
