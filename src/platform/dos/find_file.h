// Find first / find next: the files of a directory whose names match a DOS mask, with their
// CP437 name, size, attributes and packed date and time, for the file chooser and the checks
// that look for files. Matching ignores case as DOS names do; directories are found only
// when kDirectory is asked for ("." and ".." included, as DOS lists them); names with no
// CP437 form are never found, only counted. Matches come in byte order of their disk names.
//
//   SearchRec found;
//   for (DosError e = FindFirst("*.BRL", 0, found); e == kOk; e = FindNext(found))
//     use(found.name, found.size);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.h"

namespace dos {

class SearchRec {
 public:
  std::string name;  // CP437, without the directory
  uint8_t attributes = 0;
  int64_t size = 0;
  uint16_t date = 0;  // packed, the last change
  uint16_t time = 0;
  // Entries that the mask matches (compared on their disk bytes), left out because their
  // names have no CP437 form; set by FindFirst. Directories count only when asked for.
  int32_t unlistedFiles = 0;
  int32_t unlistedDirectories = 0;

 private:
  friend DosError FindFirst(std::string_view pattern, uint8_t attributes, SearchRec& found);
  friend DosError FindNext(SearchRec& found);

  std::string directory_;            // Linux path of the directory searched
  std::vector<std::string> matches_;  // disk names still to report
  size_t next_ = 0;
  uint8_t wanted_ = 0;
};

// `pattern` is a DOS name whose last component is the mask, e.g. "C:\SUITE\F0\*.BRL".
// kOk with the first match in `found`; kNoMoreFiles when nothing matches; kPathNotFound when
// the directory does not exist.
DosError FindFirst(std::string_view pattern, uint8_t attributes, SearchRec& found);
// kOk with the next match, kNoMoreFiles after the last.
DosError FindNext(SearchRec& found);

// DOS mask matching on CP437 names, ignoring case. A mask with a dot matches the part of the
// name before its last dot and the part after it separately ("*.BRL" wants the extension
// BRL; "*.*" matches every name, with or without an extension; "*." only names without
// one); a mask without a dot matches the whole name ("*" matches every name). '*' matches
// any run of characters, '?' any one character or, at the end of a part, none.
// "." and ".." have no extension.
bool MatchesDosMask(std::string_view mask, std::string_view name);

}  // namespace dos
