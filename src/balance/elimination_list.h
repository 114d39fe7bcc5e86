// The list "Elim", the consolidation worksheet: its column records and characteristics under
// CONFIG.LST like every list's, and the built-in ones the worksheet takes for a file that is
// not there, so that the worksheet prints before anyone has set it up. A file that is there
// but cannot be read is said, as for any list.
//
// Its eight columns: key, name, the consolidated final balance (debit, credit), the
// eliminations (debit, credit), the balance after eliminations (debit, credit).
#pragma once

#include <string>

#include "print/list_setup.h"

namespace brolaj {

constexpr const char* kEliminationListKey = "Elim";
constexpr size_t kEliminationColumns = 8;

// The built-in column records and characteristics of "Elim".
std::vector<ColumnRecord> DefaultEliminationColumns();
ListCharacteristics DefaultEliminationCharacteristics();

// The setup of "Elim" under `suiteRoot`, as LoadListSetup reads a list's, with the built-in
// records in place of a missing column or characteristics file.
ListSetup LoadEliminationListSetup(const std::string& suiteRoot);

// The module's configuration of "Elim": the built-in files written where they are missing,
// so that the list's dialogs edit them, then its characteristics dialog.
void ConfigureEliminationList();

}  // namespace brolaj
