/*
 * Turns DOS names into Linux paths with ResolveDosName, then applies the rename and delete rules
 * before calling the current file system. Rename and Delete look at the file's status first,
 * because the Linux calls underneath would not refuse what DOS refuses. Delete and DeleteOwnFile
 * share one last step that also drops the hold on a temporary.
 */
#include "platform/dos/directory_entries.h"

#include <string>

#include "platform/dos/dos_path.h"
#include "platform/dos/file_attributes.h"
#include "platform/dos/file_system.h"
#include "platform/dos/held_temporaries.h"

namespace dos {
namespace {

// Removes `path`; a temporary of this process is no longer held once it is gone.
DosError RemoveAndRelease(FileSystem& fs, const std::string& path) {
  if (const DosError error = fs.Remove(path); error != kOk) return error;
  // Reached only after a successful removal, so a temporary that could not be deleted stays held.
  ReleaseTemporary(path);
  return kOk;
}

}  // namespace

DosError Rename(std::string_view from, std::string_view to) {
  std::string fromPath, toPath;
  if (const DosError error = ResolveDosName(from, fromPath); error != kOk) return error;
  if (const DosError error = ResolveDosName(to, toPath); error != kOk) return error;
  FileSystem& fs = CurrentFileSystem();
  FileStatus status;
  if (const DosError error = fs.Status(fromPath, status); error != kOk) return error;
  const DosError target = fs.Status(toPath, status);
  // POSIX rename replaces an existing target silently, so this check is what keeps the target's
  // data.
  if (target == kOk) return kAccessDenied;
  if (target != kFileNotFound) return target;
  return fs.Rename(fromPath, toPath);
}

DosError Delete(std::string_view name) {
  std::string path;
  if (const DosError error = ResolveDosName(name, path); error != kOk) return error;
  FileSystem& fs = CurrentFileSystem();
  FileStatus status;
  if (const DosError error = fs.Status(path, status); error != kOk) return error;
  // Linux judges a removal by the permissions of the directory, not of the file, so the read-only
  // bit has to be tested here.
  if (status.isDirectory || IsReadOnly(status.permissions)) return kAccessDenied;
  return RemoveAndRelease(fs, path);
}

DosError DeleteOwnFile(std::string_view name) {
  std::string path;
  if (const DosError error = ResolveDosName(name, path); error != kOk) return error;
  // There is no status check, so the error for a missing file comes from the removal itself.
  return RemoveAndRelease(CurrentFileSystem(), path);
}

DosError HardLink(std::string_view existing, std::string_view newName) {
  std::string existingPath, newPath;
  if (const DosError error = ResolveDosName(existing, existingPath); error != kOk) return error;
  if (const DosError error = ResolveDosName(newName, newPath); error != kOk) return error;
  // An existing new name is left for the file system's Link to refuse.
  return CurrentFileSystem().Link(existingPath, newPath);
}

DosError MakeDirectory(std::string_view name) {
  std::string path;
  if (const DosError error = ResolveDosName(name, path); error != kOk) return error;
  return CurrentFileSystem().MakeDirectory(path);
}

}  // namespace dos
