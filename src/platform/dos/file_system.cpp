/*
 * Holds the process-wide choice of file system; null stands for the real one.
 */
#include "platform/dos/file_system.h"

#include "platform/dos/posix_file_system.h"

namespace dos {
namespace {

FileSystem* installed = nullptr;

}  // namespace

FileSystem& CurrentFileSystem() { return installed ? *installed : PosixFileSystem::Instance(); }

FileSystem* SetFileSystem(FileSystem* fs) {
  // With nothing installed this is the real file system's address, not null.
  FileSystem* previous = &CurrentFileSystem();
  installed = fs;
  return previous;
}

}  // namespace dos
