/*
 * Polls a file's attributes until the answer is settled or time runs out.
 */
#include "platform/dos/attribute_wait.h"

#include <cstdint>

#include "platform/dos/clock.h"
#include "platform/dos/file_attributes.h"

namespace dos {

DosError WaitForAttributes(std::string_view name) {
  Clock& clock = CurrentClock();
  const auto start = clock.Monotonic();
  for (;;) {
    uint8_t attributes;
    const DosError error = GetAttributes(name, attributes);
    if (error == kOk || error == kFileNotFound || error == kPathNotFound) return error;
    // Tested after asking, so at least one attempt is made and the code returned is the latest
    // one.
    if (clock.Monotonic() - start >= kAttributeWaitLimit) return error;
    clock.Sleep(kAttributeWaitPause);
  }
}

}  // namespace dos
