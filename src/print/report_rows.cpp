/*
 * Makes room for announced rows in one step and asks for huge pages before the rows arrive.
 */
#include "print/report_rows.h"

#include "platform/dos/huge_pages.h"

namespace brolaj {

void ReportTableSink::Expect(size_t rows) {
  std::vector<ReportRow>& kept = table_.rows;
  kept.reserve(kept.size() + rows);
  // Covers only the unused tail, after the rows already kept.
  dos::AdviseHugePages(kept.data() + kept.size(), (kept.capacity() - kept.size()) * sizeof(ReportRow));
}

}  // namespace brolaj
