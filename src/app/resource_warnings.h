// The warnings at the end of the start when the computer is short of resources: less than
// 10,000,000 bytes free on the current drive (or no way to tell), less than 1 MiB of free
// memory. Both only inform (flags 0x0402); the start goes on.
#pragma once

#include <cstdint>

namespace brolaj {

constexpr uint64_t kLowDiskSpace = 10'000'000;
constexpr uint64_t kLowMemory = 1'048'576;

// Shows the disk warning, then the memory warning, as far as they apply. `freeMemory` is 0
// when the system does not tell: no memory warning then.
void WarnAboutResources(uint64_t freeMemory);

}  // namespace brolaj
