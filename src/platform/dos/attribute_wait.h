// The wait before a shared file is opened or deleted: another station may hold the file or
// the drive may not be ready, and DOS then refuses to read its attributes. The wait asks
// again after a short pause until the answer is 0 (the file exists), 2 (it does not) or 3
// (its directory does not), and gives up after a bounded time. The pauses and the time
// limit go through the clock seam, so a test with a ManualClock waits for nothing.
//
//   const DosError e = WaitForAttributes("Noises.dat");
//   if (e != kOk && e != kFileNotFound && e != kPathNotFound) ...  // gave up: the file stays unreachable
#pragma once

#include <chrono>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace dos {

inline constexpr std::chrono::seconds kAttributeWaitLimit{30};
inline constexpr std::chrono::milliseconds kAttributeWaitPause{50};

// kOk, kFileNotFound or kPathNotFound once DOS gives one of them; any other code means that
// the answer was still that code after kAttributeWaitLimit of asking.
DosError WaitForAttributes(std::string_view name);

}  // namespace dos
