// A thread of its own that takes the batches handed to it, in order, for a writer that goes
// on while they are taken: at most `ahead` batches wait at once, and a batch once taken is
// kept to be handed out again, so the same memory serves batch after batch. WaitTaken tells
// when what the batches handed so far point to is no longer needed.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace brolaj {

template <class Batch>
class BatchThread {
 public:
  // `take` takes a batch on the thread and leaves it empty; `then`, when given, runs after
  // the batch counts as taken, for what needs no more of it.
  BatchThread(size_t ahead, std::function<void(Batch&)> take, std::function<void()> then = {})
      : ahead_(ahead), take_(std::move(take)), then_(std::move(then)),
        thread_([this](std::stop_token stop) { Work(stop); }) {}
  // Everything handed is taken first.
  ~BatchThread() { Finish(); }
  BatchThread(const BatchThread&) = delete;
  BatchThread& operator=(const BatchThread&) = delete;

  // Takes `batch` over and leaves an empty one in its place; waits while `ahead` batches wait.
  void Hand(std::unique_ptr<Batch>& batch) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < ahead_; });
    waiting_.push_back(std::move(batch));
    if (spare_.empty()) {
      batch = std::make_unique<Batch>();
    } else {
      batch = std::move(spare_.back());
      spare_.pop_back();
    }
    changed_.notify_all();
  }

  // Returns once every batch handed so far is taken.
  void WaitTaken() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && !taking_; });
  }

  // Returns once every batch handed is taken and its `then` done; the thread ends.
  void Finish() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
  }

 private:
  void Work(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, stop, [this] { return !waiting_.empty(); });
      if (waiting_.empty()) return;  // finished, and everything is taken
      std::unique_ptr<Batch> batch = std::move(waiting_.front());
      waiting_.pop_front();
      taking_ = true;
      lock.unlock();
      take_(*batch);
      lock.lock();
      taking_ = false;
      spare_.push_back(std::move(batch));
      changed_.notify_all();
      if (then_) {
        lock.unlock();
        then_();
        lock.lock();
      }
    }
  }

  const size_t ahead_;
  const std::function<void(Batch&)> take_;
  const std::function<void()> then_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::unique_ptr<Batch>> waiting_;
  std::vector<std::unique_ptr<Batch>> spare_;
  bool taking_ = false;
  std::jthread thread_;  // last: it stops before the rest goes
};

}  // namespace brolaj
