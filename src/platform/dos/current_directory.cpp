/*
 * Translates the current directory between its disk path and its DOS name, for reading and for
 * changing it.
 */
#include "platform/dos/current_directory.h"

#include "platform/dos/dos_path.h"
#include "platform/dos/file_system.h"

namespace dos {

DosError GetCurrentDirectory(std::string& name) {
  std::string path;
  if (const DosError error = CurrentFileSystem().CurrentDirectory(path); error != kOk) return error;
  const auto dosName = DiskPathToDos(path);
  // `name` is left untouched on failure.
  if (!dosName) return kPathNotFound;
  name = *dosName;
  return kOk;
}

DosError ChangeDirectory(std::string_view name) {
  std::string path;
  if (const DosError error = ResolveDosName(name, path); error != kOk) return error;
  const DosError error = CurrentFileSystem().ChangeDirectory(path);
  // The name stands for a directory, so a missing one is reported as a path error.
  return error == kFileNotFound ? kPathNotFound : error;
}

}  // namespace dos
