// Test code run in forked child processes, for races between processes that share files, as
// stations do: the children wait until all are forked, start together, and report a small
// count (their failed steps) through their exit codes.
//
//   ForkedChildren children;
//   for (int i = 0; i < 4; ++i) children.Fork([i] { return SaveRepeatedly(i); });
//   children.Start();
//   while (!children.Finished()) CheckTheSharedFile();
//   EXPECT_EQ(children.ExitCodes(), std::vector<int>(4, 0));
#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

namespace testing_support {

class ForkedChildren {
 public:
  ForkedChildren();
  ~ForkedChildren();  // kills and reaps the children still running (a failed test)
  ForkedChildren(const ForkedChildren&) = delete;
  ForkedChildren& operator=(const ForkedChildren&) = delete;

  // Forks a child that waits for Start(), runs `body` and exits with its result (0 to 255;
  // 255 as well when `body` throws). The child leaves without running the test's clean-up.
  void Fork(const std::function<int()>& body);
  // Lets every child forked so far run.
  void Start();
  // True once every child has exited; never waits.
  bool Finished();
  // Waits for every child; their exit codes in the order forked, -1 for one ended by a signal.
  std::vector<int> ExitCodes();

 private:
  int startReader_ = -1;
  int startWriter_ = -1;
  std::vector<pid_t> pids_;
  std::vector<int> codes_;  // per child, once reaped
  std::vector<bool> reaped_;
};

}  // namespace testing_support
