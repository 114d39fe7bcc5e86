// The account lists and account-class lists of "ContCon.dat" in the data directory, kept
// for the suite's shared data. The file holds records of 1279 bytes; only the first is read:
//   AccountList1..4  offset 0, 256, 512, 768     ShortStr of 255 (256 bytes each)
//   ClassList1..5    offset 1024 + 51 * (n - 1)  ShortStr of 50 (51 bytes each)
// The module never writes the file; without it the built-in lists below stay.
#pragma once

#include <cstddef>
#include <string>

namespace brolaj {

constexpr size_t kAccountListMax = 255;
constexpr size_t kAccountClassListMax = 50;
constexpr size_t kAccountListsRecordSize = 4 * (kAccountListMax + 1) + 5 * (kAccountClassListMax + 1);
static_assert(kAccountListsRecordSize == 1279);

extern std::string AccountList1;  // "167,442,581"
extern std::string AccountList2;  // "167,581"
extern std::string AccountList3;  // "600..628"
extern std::string AccountList4;  // "700..789"
extern std::string ClassList1;    // "0..6"
extern std::string ClassList2;    // "7,8"
extern std::string ClassList3;    // "0..6"
extern std::string ClassList4;    // "0,3,6,7"
extern std::string ClassList5;    // "0..6,8"

// Reads the first record of "ContCon.dat": the account lists replace the current ones as
// they stand, a class list only when it is a valid number list. A missing file or one
// shorter than a record changes nothing.
void LoadAccountLists();

}  // namespace brolaj
