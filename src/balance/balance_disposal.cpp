#include "balance/balance_disposal.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>

#include "balance/balance_loads.h"
#include "balance/consolidation_run.h"

namespace brolaj {

namespace {

// One thread, begun with the first balance handed over; at the program's end it destroys
// what is still handed and stops.
class Disposal {
 public:
  ~Disposal() {
    if (thread_.joinable()) {
      thread_.request_stop();
      thread_.join();
    }
  }

  void Hand(std::unique_ptr<AccountCollection> balance) {
    std::lock_guard lock(mutex_);
    handed_.push_back(std::move(balance));
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Work(stop); });
    changed_.notify_all();
  }

  void Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return handed_.empty() && !destroying_; });
  }

 private:
  void Work(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, stop, [this] { return !handed_.empty(); });
      if (handed_.empty()) return;  // stopped with nothing left
      std::unique_ptr<AccountCollection> balance = std::move(handed_.front());
      handed_.pop_front();
      destroying_ = true;
      lock.unlock();
      balance.reset();
      lock.lock();
      destroying_ = false;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::unique_ptr<AccountCollection>> handed_;
  bool destroying_ = false;
  std::jthread thread_;  // last: it stops before the rest goes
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
