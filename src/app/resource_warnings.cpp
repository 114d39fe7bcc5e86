/*
 * Checks disk space and then memory independently, so a start that is short of both shows two
 * boxes in turn.
 */
#include "app/resource_warnings.h"

#include <string>

#include "platform/dos/disk_space.h"
#include "ui/message_box.h"

namespace brolaj {

void WarnAboutResources(uint64_t freeMemory) {
  uint64_t freeDisk = 0;
  // When the query fails, the size is not compared.
  if (dos::FreeDiskSpace(freeDisk) != dos::kOk || freeDisk < kLowDiskSpace) {
    MessageBox("Atentie !\r\x03Sistem s\x86rac \x8Cn resurse...\r\x03"
               "Cam putin SPATIU LIBER PE DISK.\r\x03S-AR PUTEA SA AI SURPRIZE...",
               mfInformation | mfOKButton);
  }
  // The limit itself passes: 1,048,575 bytes warn, 1,048,576 do not.
  if (freeMemory > 0 && freeMemory < kLowMemory) {
    MessageBox("Atentie ! Memorie:" + std::to_string(freeMemory) +
                   " Bytes\r\x03Sistem s\x86rac \x8Cn resurse...\r\x03"
                   "Minim memorie calculator : 4MB RAM\r\x03S-AR PUTEA SA AI SURPRIZE...",
               mfInformation | mfOKButton);
  }
}

}  // namespace brolaj
