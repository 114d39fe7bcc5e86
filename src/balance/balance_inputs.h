// The files a balance run reads, so that an output the user names can be refused before
// anything is written when it would replace one of them: the set file, each firm's balance,
// period and change files, the list "Bala"'s settings, the class lists and the signatures.
#pragma once

#include <string>
#include <vector>

#include "balance/consolidation_set.h"

namespace brolaj {

// The whole DOS names of the files that the balance of `set` reads, as the run reaches them
// from the current directory; the firms are those the set file names.
std::vector<std::string> BalanceRunInputs(const CurrentSetFile& set);

}  // namespace brolaj
