// The threads that the consolidations of a test program take: BROLAJ_TEST_JOBS when it is
// set (CI runs the tests with 1, the firm-by-firm run, and with 4), else the module's own
// choice. Linked into every test program.
#include <cstdlib>

#include "balance/consolidation_run.h"

namespace {

[[maybe_unused]] const bool kJobsSet = [] {
  if (const char* jobs = std::getenv("BROLAJ_TEST_JOBS")) brolaj::ConsolidationJobs = std::atoi(jobs);
  return true;
}();

}  // namespace
