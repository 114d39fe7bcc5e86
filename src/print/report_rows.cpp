#include "print/report_rows.h"

#include <sys/mman.h>

#include <cstdint>

namespace brolaj {

void ReportTableSink::Expect(size_t rows) {
  std::vector<ReportRow>& kept = table_.rows;
  kept.reserve(kept.size() + rows);
  // The whole huge pages of the room not yet used; only advice, so its failure is no error.
  constexpr uintptr_t kHugePage = 2u << 20;
  const auto first = (reinterpret_cast<uintptr_t>(kept.data() + kept.size()) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = reinterpret_cast<uintptr_t>(kept.data() + kept.capacity()) & ~(kHugePage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace brolaj
