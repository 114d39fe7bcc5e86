/*
 * Searches a directory in two stages. FindFirst splits the pattern, lists the directory once and
 * keeps the names that fit the mask in the SearchRec; FindNext then walks that saved list and asks
 * for each entry's status only when its turn comes. Files created after FindFirst are therefore
 * not seen, while deleted ones are skipped. FindFirst must have succeeded on a SearchRec before
 * FindNext continues it.
 */
#include "platform/dos/find_file.h"

#include <algorithm>

#include "platform/dos/date_time.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file_attributes.h"
#include "platform/dos/file_system.h"

namespace dos {
namespace {

// Matches one part of a name; after a mismatch the last '*' takes one more character, so
// the work stays proportional to the lengths multiplied.
bool MatchesPart(std::string_view mask, std::string_view name) {
  // Mask "A*B" on "AXBB": '*' first takes nothing, X is not B, so it takes X; B then matches but a
  // B is left over, so it takes "XB" and the last B ends the match.
  size_t m = 0, n = 0;
  size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    // Tested before the literal comparison, because a Linux name may itself contain '*'.
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || FoldCase(uint8_t(mask[m])) == FoldCase(uint8_t(name[n])))) {
      ++m, ++n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  // The name is used up, so what is left of the mask may only be wildcards: "AB?*" matches "AB",
  // "ABC" does not.
  return mask.find_first_not_of("*?", m) == std::string_view::npos;
}

// Splits at the last dot; "." and ".." are all base.
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name) {
  // "A.B.C" gives "A.B" and "C"; "NAME." and "NAME" both give an empty extension.
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name == "." || name == "..") return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

bool MatchesDosMask(std::string_view mask, std::string_view name) {
  if (mask.find('.') == std::string_view::npos) return MatchesPart(mask, name);
  const auto [maskBase, maskExtension] = SplitExtension(mask);
  const auto [base, extension] = SplitExtension(name);
  return MatchesPart(maskBase, base) && MatchesPart(maskExtension, extension);
}

DosError FindFirst(std::string_view pattern, uint8_t attributes, SearchRec& found) {
  pattern = StripDrive(pattern);
  const size_t separator = pattern.find_last_of("\\/");
  // The separator stays with the directory, so "\*.BRL" searches "\" and not an empty name.
  const std::string_view directory = separator == std::string_view::npos ? "" : pattern.substr(0, separator + 1);
  const std::string_view mask = pattern.substr(directory.size());

  std::string path;
  if (const DosError error = ResolveDosName(directory, path); error != kOk) return error;
  FileSystem& fs = CurrentFileSystem();
  FileStatus status;
  if (const DosError error = fs.Status(path, status); error != kOk)
    return error == kFileNotFound ? kPathNotFound : error;
  if (!status.isDirectory) return kPathNotFound;

  std::vector<std::string> names;
  if (const DosError error = fs.ListDirectory(path, names); error != kOk) return error;
  found.unlistedFiles = found.unlistedDirectories = 0;
  std::erase_if(names, [&](const std::string& name) {
    const auto dosName = DiskNameToDos(name);
    // Without a CP437 form the raw disk bytes are matched, only to count the entry; it is still
    // erased below.
    if (!dosName && MatchesDosMask(mask, name)) {
      FileStatus entry;
      if (fs.Status(JoinDiskPath(path, name), entry) == kOk) {
        if (!entry.isDirectory) {
          ++found.unlistedFiles;
        } else if (attributes & kDirectory) {
          ++found.unlistedDirectories;
        }
      }
    }
    return !dosName || !MatchesDosMask(mask, *dosName);
  });
  std::sort(names.begin(), names.end());

  found.directory_ = path;
  found.matches_ = std::move(names);
  found.next_ = 0;
  found.wanted_ = attributes;
  // Directories that were not asked for are still in the list; FindNext filters them, so this can
  // return kNoMoreFiles although names matched.
  return FindNext(found);
}

DosError FindNext(SearchRec& found) {
  FileSystem& fs = CurrentFileSystem();
  while (found.next_ < found.matches_.size()) {
    const std::string& name = found.matches_[found.next_++];
    FileStatus status;
    if (fs.Status(JoinDiskPath(found.directory_, name), status) != kOk) continue;  // gone since
    if (status.isDirectory && !(found.wanted_ & kDirectory)) continue;
    const DateTime modified = LocalDateTime(status.modified);
    // The conversion has a value here, since FindFirst erased the names without one.
    found.name = *DiskNameToDos(name);
    found.attributes = AttributesOf(status.isDirectory, status.permissions);
    found.size = status.isDirectory ? 0 : status.size;
    found.date = PackDosDate(modified);
    found.time = PackDosTime(modified);
    return kOk;
  }
  return kNoMoreFiles;
}

}  // namespace dos
