// The report as JSON for other programs: its title, period, firm, the firms of the set, the
// headers of the columns the text prints, its lines and the lines under the table. Amounts are
// decimal strings with the list's decimals, exact ("-1234.50"), never binary numbers.
//
//   {"title": ..., "period": ..., "firm": ..., "firms": [...], "decimals": 2,
//    "columns": [{"header": "Simbol\ncont"}, ...],
//    "lines": [{"kind": "account", "level": 0, "key": "101", "name": ...,
//               "amounts": ["0.00", ...]}, ...],
//    "signatures": [...]}
//
// "key", "name" and the amounts are those of the printed columns, in the order of "columns".
#pragma once

#include <ostream>

#include "print/report_rows.h"

namespace brolaj {

void WriteJson(const ReportTable& table, std::ostream& out);

}  // namespace brolaj
