// The web-page export of a report: one standalone UTF-8 page (inline style, nothing else to
// load) with the report's heading, its table with the header row and the key and name
// columns kept in view while scrolling, the header repeated on every printed page, analytics
// indented by depth, bold totals, the amounts as the text report writes them, and the
// signatures under the table. Readable on a phone: the table scrolls inside its frame.
#pragma once

#include <ostream>

#include "print/report_rows.h"

namespace brolaj {

void WriteHtml(const ReportTable& table, std::ostream& out);

}  // namespace brolaj
