/*
 * Maps DOS attributes to permission bits and back, with the read-only flag as the only one that
 * can change anything on disk.
 */
#include "platform/dos/file_attributes.h"

#include <string>

#include "platform/dos/dos_path.h"
#include "platform/dos/file_system.h"

namespace dos {

uint8_t AttributesOf(bool isDirectory, uint32_t permissions) {
  const uint8_t kind = isDirectory ? kDirectory : kArchive;
  return IsReadOnly(permissions) ? uint8_t(kind | kReadOnly) : kind;
}

DosError GetAttributes(std::string_view name, uint8_t& attributes) {
  std::string path;
  if (const DosError error = ResolveDosName(name, path); error != kOk) return error;
  FileStatus status;
  if (const DosError error = CurrentFileSystem().Status(path, status); error != kOk) return error;
  attributes = AttributesOf(status.isDirectory, status.permissions);
  return kOk;
}

DosError SetAttributes(std::string_view name, uint8_t attributes) {
  std::string path;
  if (const DosError error = ResolveDosName(name, path); error != kOk) return error;
  FileSystem& fs = CurrentFileSystem();
  FileStatus status;
  if (const DosError error = fs.Status(path, status); error != kOk) return error;
  uint32_t permissions = status.permissions;
  // Setting read-only turns 0644 into 0444; clearing it turns 0444 into 0644. A file that someone
  // can already write, such as 0464, keeps its bits.
  if (attributes & kReadOnly)
    permissions &= ~uint32_t(0222);
  else if (IsReadOnly(permissions))
    permissions |= 0200;
  // Without a change no call is made, so asking for the present state succeeds even where changing
  // permissions would be refused.
  return permissions == status.permissions ? kOk : fs.SetPermissions(path, permissions);
}

}  // namespace dos
