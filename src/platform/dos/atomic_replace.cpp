/*
 * Supplies the separate steps of replacing a file; the caller puts them in order, since none calls
 * another. Names arrive in DOS form and are resolved to disk paths where the file system is used
 * directly. The temporary file shares the directory of the old one, because a rename cannot cross
 * file systems.
 */
#include "platform/dos/atomic_replace.h"

#include <random>

#include "platform/dos/directory_entries.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file_attributes.h"
#include "platform/dos/file_system.h"
#include "platform/dos/find_file.h"
#include "platform/text/cp437.h"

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

std::string UniqueSuffix() {
  static constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
  std::string suffix;
  for (size_t i = 0; i < kUniqueLength; ++i) suffix += kAlphabet[pick(random)];
  return suffix;
}

}  // namespace

DosError CreateTemporaryBeside(std::string_view name, File& file, std::string& temporaryName) {
  const auto [directory, last] = SplitDirectory(name);
  // Such a name stands for a directory, so there is no file to replace.
  if (last.empty() || last == "." || last == "..") return kAccessDenied;
  std::string path;
  if (const DosError error = ResolveDosName(name, path); error != kOk) return error;
  FileSystem& fs = CurrentFileSystem();
  FileStatus old;
  const DosError found = fs.Status(path, old);
  // A missing old file is fine, as on a first save; any other error stops before something is
  // created.
  if (found != kOk && found != kFileNotFound) return found;
  if (found == kOk && old.isDirectory) return kAccessDenied;

  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const std::string unique = std::string(last) + std::string(kTemporaryMark) + UniqueSuffix();
    const std::string candidate = std::string(directory) + unique;
    // kCreateNew refuses a name already taken, so a clash leads to another suffix and never to
    // overwriting.
    const DosError created = file.Open(candidate, OpenMode::kCreateNew);
    if (created == kFileExists) continue;
    if (created != kOk) return created;
    if (found == kOk) {
      // SetPermissions needs a disk path in UTF-8, while the file was opened by its CP437 name.
      const std::string temporaryPath = JoinDiskPath(ParentOf(path), text::Cp437ToUtf8(unique));
      // Done with the file already open: Linux checks permissions on opening, so a read-only mode
      // does not stop later writes through it. On failure the new file is removed again.
      if (const DosError error = fs.SetPermissions(temporaryPath, old.permissions); error != kOk) {
        file.Close();
        fs.Remove(temporaryPath);
        return error;
      }
    }
    temporaryName = candidate;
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
    // Only the full length counts, 18 for "Noises.dat" (10 + 2 + 6), so a shorter name that the
    // wildcards might match is left alone.
    if (found.name.size() != length) continue;
    const std::string temporary = prefix + found.name;
    // A leftover may have taken read-only permissions from the old file, so these are cleared
    // before the deletion.
    DosError removed = SetAttributes(temporary, kArchive);
    if (removed == kOk) removed = Delete(temporary);
    if (result == kOk) result = removed;
  }
  // A search that ends with anything but kNoMoreFiles reports that error ahead of any deletion
  // error.
  return error == kNoMoreFiles ? result : error;
}

DosError ReplaceFile(std::string_view from, std::string_view to) {
  std::string fromPath, toPath;
  if (const DosError error = ResolveDosName(from, fromPath); error != kOk) return error;
  if (const DosError error = ResolveDosName(to, toPath); error != kOk) return error;
  FileSystem& fs = CurrentFileSystem();
  FileStatus status;
  // A missing `from` is reported here, before `to` is touched.
  if (const DosError error = fs.Status(fromPath, status); error != kOk) return error;
  return fs.Rename(fromPath, toPath);
}

DosError SyncDirectoryOf(std::string_view name) {
  std::string path;
  if (const DosError error = ResolveDosName(name, path); error != kOk) return error;
  return CurrentFileSystem().SyncDirectory(ParentOf(path));
}

}  // namespace dos
