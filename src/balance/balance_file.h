// Loading a firm's balance file: in one pass by the balance reader, with the object stream
// reading what that reader does not take (a plain collection of accounts, a damaged file).
#pragma once

#include <memory>
#include <string>

#include "balance/balance_account.h"

namespace brolaj {

// The balance collection stored in `fileName`. A missing file gives an empty collection
// silently; a damaged one says "Nu pot incarca date din " + name and gives an empty one. A
// file that holds no object at all ends the program.
std::unique_ptr<AccountCollection> LoadCollection(const std::string& fileName);

}  // namespace brolaj
