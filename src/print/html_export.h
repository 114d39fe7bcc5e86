// The web-page export of a report: one standalone UTF-8 page (inline style, nothing else to
// load) with the report's heading, its table with the header row and the key and name
// columns kept in view while scrolling, the header repeated on every printed page, analytics
// indented by depth, bold totals, the amounts as the text report writes them, the dotted key
// and the whole name in the last two columns (on screen, not printed), and the signatures
// under the table. Readable on a phone: the table scrolls inside its frame.
#pragma once

#include <ostream>

#include "print/report_rows.h"

namespace brolaj {

void WriteHtml(const ReportTable& table, std::ostream& out);

}  // namespace brolaj
