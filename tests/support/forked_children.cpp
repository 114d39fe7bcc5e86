/*
 * Runs test bodies in forked children that block on one shared pipe until the parent closes its
 * write end, then collects how each child ended. Three vectors run in parallel, one entry per
 * child in fork order. A set reaped flag keeps a pid from being killed or waited for again, since
 * the system may by then have given that number to another process.
 */
#include "support/forked_children.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "balance/balance_disposal.h"

namespace testing_support {
namespace {

// The exit status has a meaning after a normal exit alone: _exit(3) gives 3, an end by SIGKILL
// gives -1.
int CodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

ForkedChildren::ForkedChildren() {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
  startReader_ = ends[0];
  startWriter_ = ends[1];
}

ForkedChildren::~ForkedChildren() {
  for (size_t i = 0; i < pids_.size(); ++i) {
    if (reaped_[i]) continue;
    ::kill(pids_[i], SIGKILL);
    ::waitpid(pids_[i], nullptr, 0);
  }
  if (startReader_ >= 0) ::close(startReader_);
  if (startWriter_ >= 0) ::close(startWriter_);
}

void ForkedChildren::Fork(const std::function<int()>& body) {
  brolaj::WaitForDisposals();  // no thread of an earlier run lives on into the child
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    ::close(startWriter_);
    char none;
    // Nothing is written to this pipe, so read returns 0 once no process holds the write end; the
    // child must therefore close its own copy first.
    while (::read(startReader_, &none, 1) < 0 && errno == EINTR) {}  // the end of the pipe: Start()
    int code = 255;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  pids_.push_back(pid);
  codes_.push_back(-1);
  reaped_.push_back(false);
}

void ForkedChildren::Start() {
  if (startWriter_ >= 0) ::close(startWriter_);
  startWriter_ = -1;
}

bool ForkedChildren::Finished() {
  bool all = true;
  for (size_t i = 0; i < pids_.size(); ++i) {
    if (reaped_[i]) continue;
    int status = 0;
    const pid_t done = ::waitpid(pids_[i], &status, WNOHANG);
    // A wait that fails for good also settles the child, or polling would never end.
    if (done == pids_[i] || (done < 0 && errno != EINTR)) {
      reaped_[i] = true;
      codes_[i] = CodeOf(status);
    } else {
      all = false;
    }
  }
  return all;
}

std::vector<int> ForkedChildren::ExitCodes() {
  Start();  // children that were never started must not wait forever
  for (size_t i = 0; i < pids_.size(); ++i) {
    if (reaped_[i]) continue;
    int status = 0;
    while (::waitpid(pids_[i], &status, 0) < 0 && errno == EINTR) {}
    reaped_[i] = true;
    codes_[i] = CodeOf(status);
  }
  return codes_;
}

}  // namespace testing_support
