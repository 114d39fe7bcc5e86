/*
 * Holds the suite's paths and start date, unset until start-up fills them.
 */
#include "state/module_state.h"

namespace brolaj {

std::string SuiteRoot;
std::string DataDir;
dos::DateTime Today;

}  // namespace brolaj
