// The module's eliminations command: the set chosen, its analytic balance made (Balanta.txt
// left as it is), the eliminations computed under the set's ".ELM", the worksheet written as
// "Elimin.txt" and shown in a report window, with the reconciliation list ("Reconcil.txt")
// beside it. Both windows export their rows (Alt-E); Enter on an account or analytic of the
// worksheet opens its contributions, each firm's part of the consolidated line.
#pragma once

namespace brolaj {

void EliminationCommand();

}  // namespace brolaj
