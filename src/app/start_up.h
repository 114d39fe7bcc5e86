// The module's start before any window exists: fixing the two directories every other part
// works from, the move into the data directory, and the console message (with its wait for a
// key) when the data directory is missing.
#pragma once

#include <optional>
#include <string>

#include "state/module_state.h"

namespace brolaj {

// Fixes SuiteRoot and DataDir from the current directory and makes DataDir current. When
// that fails: the console line to show (UTF-8, ending "...Press any key"): "F0: path not
// found" after the start directory, or, when a name on the start directory's path has no DOS
// form, that name and why.
std::optional<std::string> EnterDataDirectory();

// Waits for one key on the terminal of standard input (the line discipline off meanwhile);
// returns at once when standard input is no terminal.
void WaitForConsoleKey();

}  // namespace brolaj
