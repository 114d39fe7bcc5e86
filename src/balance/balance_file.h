// Loading a firm's balance file: in one pass by the balance reader, with the object stream
// reading what that reader does not take (a plain collection of accounts, a damaged file).
#pragma once

#include <memory>
#include <string>

#include "balance/balance_account.h"

namespace brolaj {

// What a load found: the balance, no file at all, or a file that is there but cannot be
// read (one that does not open, a FIFO or a device in its place, a damaged one).
enum class BalanceFileLoad { kLoaded, kMissing, kUnreadable };

struct LoadedBalance {
  std::unique_ptr<AccountCollection> accounts;  // never none: empty unless loaded
  BalanceFileLoad load = BalanceFileLoad::kMissing;
  std::string message;  // the one message shown, for a file that cannot be read
};

// The balance collection stored in `fileName`. A missing file gives an empty collection
// silently; one that cannot be read says "Nu pot incarca date din " + name and gives an
// empty one. A file that holds no object at all ends the program.
LoadedBalance LoadBalanceFile(const std::string& fileName);

// The collection alone, as LoadBalanceFile gives it.
std::unique_ptr<AccountCollection> LoadCollection(const std::string& fileName);

}  // namespace brolaj
