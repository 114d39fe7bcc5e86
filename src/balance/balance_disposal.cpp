#include "balance/balance_disposal.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "balance/balance_loads.h"
#include "balance/consolidation_run.h"

namespace brolaj {

namespace {

// One thread, begun when a balance is handed over and none is running, ending once it has
// destroyed all it was handed; at the program's end it is waited for.
class Disposal {
 public:
  ~Disposal() { Wait(); }

  void Hand(std::unique_ptr<AccountCollection> balance) {
    std::lock_guard lock(mutex_);
    handed_.push_back(std::move(balance));
    if (running_) return;
    if (thread_.joinable()) thread_.join();  // one that has ended: it no longer needs the lock
    running_ = true;
    thread_ = std::thread([this] { Work(); });
  }

  void Wait() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return !running_; });
    std::thread ended = std::move(thread_);
    lock.unlock();
    if (ended.joinable()) ended.join();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    while (!handed_.empty()) {
      std::unique_ptr<AccountCollection> balance = std::move(handed_.front());
      handed_.pop_front();
      lock.unlock();
      balance.reset();
      lock.lock();
    }
    running_ = false;
    ended_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable ended_;
  std::deque<std::unique_ptr<AccountCollection>> handed_;
  bool running_ = false;
  std::thread thread_;
};

Disposal& TheDisposal() {
  static Disposal disposal;
  return disposal;
}

}  // namespace

void DisposeOfBalance(std::unique_ptr<AccountCollection> balance) {
  if (!balance) return;
  if (UsableThreads(ConsolidationJobs) < 2) return balance.reset();
  TheDisposal().Hand(std::move(balance));
}

void WaitForDisposals() { TheDisposal().Wait(); }

}  // namespace brolaj
