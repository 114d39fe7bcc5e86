// What the demo's firms owe each other, for the eliminations: every firm keeps the group
// account 4511 with one analytic per firm of the group under its partner number (FIRMA1 is 1,
// FIRMA2 2, FIRMA3 3). FIRMA1 lent 10 000.00 to FIRMA2 this month, which both booked; FIRMA3
// sent 2 500.00 to FIRMA1, which booked 2 499.50 (the bank kept a fee): a reconciliation
// difference of 0.50. The money went through each firm's 5121.1. Also the set's ".ELM".
#pragma once

#include <memory>
#include <string>

#include "balance/balance_account.h"

namespace brolaj::suite {

// The balance of the demo firm `firm` (1 to 3): the demo balance of `percent` with its
// intra-group amounts.
std::unique_ptr<AccountCollection> DemoGroupBalance(int firm, int percent, bool withIntruders);

// The eliminations settings of the demo set "GRUP.BRL", as "GRUP.ELM" holds them.
std::string DemoEliminationSettings();

}  // namespace brolaj::suite
