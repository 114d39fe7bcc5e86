// Loading a firm's balance file: in one pass by the balance reader, with the object stream
// reading what that reader does not take (a plain collection of accounts, a damaged file).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "balance/balance_account.h"
#include "balance/balance_image.h"

namespace brolaj {

// What a load found: the balance, no file at all, a file that is there but cannot be read
// (one that does not open, a FIFO or a device in its place, a damaged one), or a file that
// holds no object at all.
enum class BalanceFileLoad { kLoaded, kMissing, kUnreadable, kNoObject };

struct LoadedBalance {
  std::unique_ptr<AccountCollection> accounts;  // never none: empty unless loaded
  BalanceFileLoad load = BalanceFileLoad::kMissing;
  std::string message;  // the one message shown, for a file that cannot be read
};

// The balance collection stored in `fileName`, read without a word to the user, so that any
// thread may read one: a missing file or one that cannot be read gives an empty collection.
LoadedBalance ReadBalanceFile(const std::string& fileName);

// The balance in `fileName` kept as its bytes, read without a word to the user; none when the
// file does not open or is not a balance the balance reader reads (ReadBalanceFile then says
// what it is).
std::optional<BalanceImage> ReadBalanceImage(const std::string& fileName);

// Tells the user what the read of `fileName` found wrong: "Nu pot incarca date din " + name
// for a file that cannot be read (kept in `loaded.message`); a file that holds no object at
// all ends the program.
void TellLoadProblem(LoadedBalance& loaded, const std::string& fileName);

// ReadBalanceFile, then TellLoadProblem: a missing file gives an empty collection silently;
// one that cannot be read says "Nu pot incarca date din " + name and gives an empty one.
LoadedBalance LoadBalanceFile(const std::string& fileName);

// The collection alone, as LoadBalanceFile gives it.
std::unique_ptr<AccountCollection> LoadCollection(const std::string& fileName);

}  // namespace brolaj
