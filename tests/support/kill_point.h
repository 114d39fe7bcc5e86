// Kill points: runs code in a child process whose file system kills it (SIGKILL) just before
// its Nth file call, so a test can look at what a crash at every step leaves on disk.
//
//   for (int n = 1; RunKilledAt(n, [] { SaveTheFile(); }) == KillOutcome::kKilled; ++n) CheckTheFiles();
#pragma once

#include <functional>

namespace testing_support {

enum class KillOutcome {
  kKilled,    // the child was killed before its Nth file call
  kFinished,  // the child made fewer calls and ended on its own
  kFailed,    // the child could not be started, or died some other way
};

// Runs `body` in a child process whose every dos:: file call is counted and which kills
// itself before call `n` (from 1).
KillOutcome RunKilledAt(int n, const std::function<void()>& body);

}  // namespace testing_support
