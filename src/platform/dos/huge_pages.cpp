/*
 * Rounds the start up and the end down to 2 MB bounds, so the advice stays inside the buffer.
 */
#include "platform/dos/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace dos {

void AdviseHugePages(const void* data, size_t bytes) {
  const auto start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (start + kHugePageSize - 1) & ~uintptr_t(kHugePageSize - 1);
  // 5 MB starting at address 1 MB: first is 2 MB, end is 6 MB, two pages.
  const uintptr_t end = (start + bytes) & ~uintptr_t(kHugePageSize - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace dos
