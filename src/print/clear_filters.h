// "Fara ~f~iltre" of the characteristics dialog: every column of a list printed unfiltered.
#pragma once

#include <string>

namespace brolaj {

// Empties the filter of every column in `listKey`'s column file under SuiteRoot (its length
// byte set to 0, nothing else changed) and rewrites the file whole. A file that cannot be
// opened, read or decoded is said and left alone, as is a failed write.
void ClearFilters(const std::string& listKey);

}  // namespace brolaj
