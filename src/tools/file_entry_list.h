// The entries of the file chooser's list: a directory's files that match a pattern, its
// sub-directories and its parent, each with the description line the chooser's pane shows
// (the header texts of estimate and group files, a note on palette files, a hint on what
// Enter does for a directory). The list is sorted: files by name, then directories by name,
// then "..".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brolaj {

struct FileEntry {
  uint8_t Attr = 0;   // DOS attributes; 0x10 is a directory
  uint32_t Time = 0;  // DOS packed date (high word) and time (low word)
  int64_t Size = 0;
  std::string Name;         // CP437, as the directory holds it
  std::string Description;  // CP437, at most 95 characters; empty for ordinary files

  bool IsDirectory() const { return (Attr & 0x10) != 0; }
};

// The order of the list: equal names are equal; ".." after everything else; a directory
// after a file; otherwise the names in byte order. Negative, zero or positive.
int CompareFileEntries(const FileEntry& a, const FileEntry& b);

// The descriptions of the entries.
extern const char* const kDirectoryHint;
extern const char* const kParentHint;
extern const char* const kPaletteFileNote;
extern const char* const kEstimateUnreadable;
extern const char* const kEstimateBadFormat;

// The description of the file `name` found at `path` (a DOS name): for an extension that
// occurs within ".DEV/.GRP" (ignoring case) the three header texts of the file, for one
// within ".SAV" the palette note, else nothing.
std::string FileDescription(std::string_view path, std::string_view name);

struct FileEntryList {
  std::vector<FileEntry> Entries;  // sorted by CompareFileEntries, without equal names
  // Matching names left out because they have no CP437 form (they cannot be shown or typed).
  int32_t Unlisted = 0;
  // Memory ran out while reading: Entries holds what was read before.
  bool OutOfMemory = false;
};

// Reads the entries for `pattern`, an absolute DOS name whose last component is the mask
// ("\suite\F0\*.BRL"): the files that match, the sub-directories whose names do not begin
// with a dot, and ".." unless the directory is the root of the file system. A directory
// that cannot be searched gives an empty list (with "..").
FileEntryList ReadFileEntries(std::string_view pattern);

}  // namespace brolaj
