#include "platform/dos/atomic_replace.h"

#include <random>

#include "platform/dos/dos_path.h"
#include "platform/dos/file_system.h"
#include "platform/dos/find_file.h"
#include "platform/dos/held_temporaries.h"

namespace dos {
namespace {

// Creation and clean-up both build names from this mark and length; if only one of them changed,
// leftovers would no longer be found.
constexpr std::string_view kTemporaryMark = ".~";
constexpr size_t kUniqueLength = 6;
constexpr int kCreateAttempts = 100;

// `name` split into its directory part (with the drive and the last separator) and its
// last component.
std::pair<std::string_view, std::string_view> SplitDirectory(std::string_view name) {
  const size_t separator = name.find_last_of("\\/");
  // Without a separator only the drive goes to the directory part: "C:A.DAT" splits into "C:" and
  // "A.DAT".
  const size_t split = separator == std::string_view::npos ? name.size() - StripDrive(name).size() : separator + 1;
  return {name.substr(0, split), name.substr(split)};
}

// The directory part of a Linux path, for the file it names.
std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // A file directly under the root needs "/", where the substring would be empty.
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The name of a new temporary of the file named `last`, drawn from the kernel's random source
// so that no one can foresee it.
std::string TemporaryNameOf(std::string_view last) {
  static constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
  std::string name = std::string(last) + std::string(kTemporaryMark);
  for (size_t i = 0; i < kUniqueLength; ++i) name += kAlphabet[pick(random)];
  return name;
}

// Gives the new file `path` the owner and group of the file `old` it is to replace, where the
// process may (only root gives a file away; a member of the old group may still give it that
// group), and then its permissions, which a change of owner would clear in part.
DosError TakeAttributes(FileSystem& fs, const std::string& path, const FileStatus& old) {
  FileStatus made;
  if (const DosError error = fs.Status(path, made); error != kOk) return error;
  if ((made.owner != old.owner || made.group != old.group) && fs.SetOwner(path, old.owner, old.group) != kOk &&
      made.group != old.group)
    fs.SetOwner(path, made.owner, old.group);
  return fs.SetPermissions(path, old.permissions);
}

}  // namespace

DosError CreateTemporaryBeside(std::string_view name, File& file, std::string& temporaryName) {
  const auto [directory, last] = SplitDirectory(name);
  if (last.empty() || last == "." || last == "..") return kAccessDenied;
  std::string path;
  if (const DosError error = ResolveDosName(name, path); error != kOk) return error;
  FileSystem& fs = CurrentFileSystem();
  FileStatus old;
  const DosError found = fs.Status(path, old);
  if (found != kOk && found != kFileNotFound) return found;
  if (found == kOk && old.isDirectory) return kAccessDenied;

  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const std::string unique = TemporaryNameOf(last);
    const std::string candidate = std::string(directory) + unique;
    std::string temporaryPath;
    if (const DosError error = ResolveDosName(candidate, temporaryPath); error != kOk) return error;
    const DosError created = file.Open(candidate, OpenMode::kCreateNew);
    if (created == kFileExists) continue;
    if (created != kOk) return created;
    if (const DosError held = HoldTemporary(temporaryPath); held != kOk) {
      // Another save's clean-up took the new file before it was held: it goes, another comes.
      file.Close();
      if (held == kLockViolation) fs.Remove(temporaryPath);
      continue;
    }
    if (found == kOk) {
      if (const DosError error = TakeAttributes(fs, temporaryPath, old); error != kOk) {
        file.Close();
        fs.Remove(temporaryPath);
        ReleaseTemporary(temporaryPath);
        return error;
      }
    }
    temporaryName = candidate;
    return kOk;
  }
  return kFileExists;
}

DosError LinkBeside(std::string_view existing, std::string_view name, std::string& linkName) {
  const auto [directory, last] = SplitDirectory(name);
  if (last.empty() || last == "." || last == "..") return kAccessDenied;
  std::string existingPath;
  if (const DosError error = ResolveDosName(existing, existingPath); error != kOk) return error;
  FileSystem& fs = CurrentFileSystem();
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const std::string candidate = std::string(directory) + TemporaryNameOf(last);
    std::string linkPath;
    if (const DosError error = ResolveDosName(candidate, linkPath); error != kOk) return error;
    const DosError linked = fs.Link(existingPath, linkPath);
    if (linked == kFileExists) continue;
    if (linked != kOk) return linked;
    const DosError held = HoldTemporary(linkPath);
    if (held == kFileNotFound) continue;  // a clean-up took the new name before it was held
    if (held != kOk) {
      fs.Remove(linkPath);
      return held;
    }
    linkName = candidate;
    return kOk;
  }
  return kFileExists;
}

DosError RemoveTemporariesBeside(std::string_view name) {
  const auto [directory, last] = SplitDirectory(name);
  const std::string prefix(directory);
  const std::string pattern = prefix + std::string(last) + std::string(kTemporaryMark) + std::string(kUniqueLength, '?');
  const size_t length = last.size() + kTemporaryMark.size() + kUniqueLength;
  SearchRec found;
  DosError result = kOk;
  DosError error = FindFirst(pattern, 0, found);
  for (; error == kOk; error = FindNext(found)) {
    if (found.name.size() != length) continue;
    std::string path;
    DosError removed = ResolveDosName(prefix + found.name, path);
    if (removed == kOk) removed = RemoveAbandonedTemporary(path);
    if (removed == kLockViolation) continue;  // its writer is still at work
    if (result == kOk) result = removed;
  }
  return error == kNoMoreFiles ? result : error;
}

DosError ReplaceFile(std::string_view from, std::string_view to) {
  std::string fromPath, toPath;
  if (const DosError error = ResolveDosName(from, fromPath); error != kOk) return error;
  if (const DosError error = ResolveDosName(to, toPath); error != kOk) return error;
  FileSystem& fs = CurrentFileSystem();
  FileStatus status;
  if (const DosError error = fs.Status(fromPath, status); error != kOk) return error;
  if (const DosError error = fs.Rename(fromPath, toPath); error != kOk) return error;
  ReleaseTemporary(fromPath);
  return kOk;
}

DosError SyncDirectoryOf(std::string_view name) {
  std::string path;
  if (const DosError error = ResolveDosName(name, path); error != kOk) return error;
  return CurrentFileSystem().SyncDirectory(ParentOf(path));
}

}  // namespace dos
