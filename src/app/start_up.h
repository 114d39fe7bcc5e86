// The module's start before any window exists: the two directories every other part works
// from, the move into the data directory, the date of the start, and the console message
// (with its wait for a key) when the data directory is missing.
#pragma once

#include <optional>
#include <string>

#include "platform/dos/date_time.h"

namespace brolaj {

// The directory the module was started from with a trailing backslash, and its "F0"; both
// DOS names, fixed for the whole run.
extern std::string SuiteRoot;
extern std::string DataDir;
// The system date at start.
extern dos::DateTime Today;

// Fixes SuiteRoot and DataDir from the current directory and makes DataDir current. When
// that fails: the console line to show (UTF-8, ending "...Press any key"): "F0: path not
// found" after the start directory, or, when a name on the start directory's path has no DOS
// form, that name and why.
std::optional<std::string> EnterDataDirectory();

// Waits for one key on the terminal of standard input (the line discipline off meanwhile);
// returns at once when standard input is no terminal.
void WaitForConsoleKey();

}  // namespace brolaj
