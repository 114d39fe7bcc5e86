// The values fixed at the module's start that every part works from: the suite's root and
// data directories and the date of the start. The start-up sets them once; after that they
// are read only.
#pragma once

#include <string>

#include "platform/dos/date_time.h"

namespace brolaj {

// The directory the module was started from with a trailing backslash, and its "F0"; both
// DOS names, fixed for the whole run.
extern std::string SuiteRoot;
extern std::string DataDir;
// The system date at start.
extern dos::DateTime Today;

}  // namespace brolaj
