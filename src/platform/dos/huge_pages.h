// Asking the kernel to back a large buffer with huge pages: the buffer then costs a page fault
// every 2 MB rather than every 4 kB as it is first written, which matters for the tens of
// megabytes a balance, its report's lines or its rows take at once. Only advice: where the
// kernel cannot or will not, the buffer works the same.
#pragma once

#include <cstddef>

namespace dos {

inline constexpr size_t kHugePageSize = size_t(2) << 20;

// The whole huge pages within the `bytes` bytes at `data`; nothing for a buffer smaller
// than one.
void AdviseHugePages(const void* data, size_t bytes);

}  // namespace dos
