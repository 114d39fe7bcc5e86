/*
 * Asks the current file system about the current directory, ".".
 */
#include "platform/dos/disk_space.h"

#include "platform/dos/file_system.h"

namespace dos {

DosError FreeDiskSpace(uint64_t& bytes) { return CurrentFileSystem().FreeSpace(".", bytes); }

}  // namespace dos
