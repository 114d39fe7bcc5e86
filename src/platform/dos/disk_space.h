// Free space on the current drive: what the module checks before it writes large files and
// warns about at start-up. On Linux it is the space an ordinary user may still fill on the
// file system that holds the current directory.
//
//   uint64_t bytes;
//   if (FreeDiskSpace(bytes) == kOk && bytes < 1'000'000) ...
#pragma once

#include <cstdint>

#include "platform/dos/dos_error.h"

namespace dos {

DosError FreeDiskSpace(uint64_t& bytes);

}  // namespace dos
