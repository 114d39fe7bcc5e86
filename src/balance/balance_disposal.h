// Destroying balances off the thread that is done with them: a firm's balance once it is
// added, the consolidated balance once its report is written. Giving a balance's memory back
// (its collections, its arena returned to the system) takes milliseconds a firm that the run
// need not wait for. In the firm-by-firm run (one job) a balance goes there and then. The
// disposal thread ends once nothing is left to destroy.
#pragma once

#include <memory>

#include "balance/balance_account.h"

namespace brolaj {

// Destroys `balance` on the disposal thread, or at once when the run has one thread.
void DisposeOfBalance(std::unique_ptr<AccountCollection> balance);

// Returns once every balance handed over so far is destroyed and the disposal thread has
// ended, while no other thread hands balances over: before a fork, say.
void WaitForDisposals();

}  // namespace brolaj
