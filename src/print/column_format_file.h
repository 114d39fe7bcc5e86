// Column-format files (".FRM", under any name the user chooses): a list's whole set of column
// records kept aside to be put back later, from the characteristics dialog's buttons. Record 0
// is a header, all zeros but the list's key at bytes 6 to 81 (length-prefixed, at most 75
// characters, where a column keeps its first header line); records 1 to n are the column
// records in file order, 439 bytes each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brolaj {

constexpr const char* kColumnFormatMask = "*.FRM";

// The header record of a format saved for `listKey` (its first 75 characters).
std::string ColumnFormatHeader(const std::string& listKey);
// The key in a format file's header record; none when its length byte exceeds 75.
std::optional<std::string> ColumnFormatKey(std::string_view header);

// "~S~alvez format coloane": `listKey`'s column file under SuiteRoot, checked, is written
// whole to a ".FRM" file chosen in the file chooser ("Salvare descriptori Coloane"), behind
// its header; an existing one is replaced. Another extension, a column file that cannot be
// read and a file that cannot be written are said, and nothing is written.
void SaveColumnFormat(const std::string& listKey);

// "~A~leg format coloane": the columns of a ".FRM" file chosen in the file chooser
// ("Restaurare FORMAT Coloane") replace `listKey`'s column file under SuiteRoot, rewritten
// whole. Refused with a message, the column file left as it is: another extension, a file
// that cannot be read or has a wrong size or a damaged column, a format saved for another
// list, and one whose number of columns differs from the column file's (the list's values
// would no longer match its columns).
void LoadColumnFormat(const std::string& listKey);

}  // namespace brolaj
