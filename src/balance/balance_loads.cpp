/*
 * Loads balance files on several threads and hands them over by firm index. Workers claim firms in
 * order through next_, load them without the lock and leave each result in its done_ slot; Take
 * empties the slot and raises taken_, which lets a waiting worker go on. One mutex guards this
 * state, and one condition variable serves both sides.
 */
#include "balance/balance_loads.h"

#include <algorithm>
#include <utility>

#include "balance/consolidation_sources.h"
#include "platform/dos/processors.h"

namespace brolaj {

namespace {

constexpr int kMostWorkers = 10;

}  // namespace

FirmLoad LoadFirmBalance(const std::string& fileName, const std::string& absolute, bool asImage) {
  FirmLoad load;
  load.before = BalanceFileState(absolute);
  if (asImage) load.image = ReadBalanceImage(fileName);
  if (load.image) {
    load.loaded.load = BalanceFileLoad::kLoaded;
  } else {
    // Reached when no image was asked for or none could be made; this read also tells a missing
    // file from an unreadable one.
    load.loaded = ReadBalanceFile(fileName);
  }
  load.after = BalanceFileState(absolute);
  return load;
}

int UsableThreads(int requested) { return std::min(requested > 0 ? requested : dos::UsableProcessors(), kMostWorkers); }

int LoadWorkers(int requested, int firms, uint64_t largestFile) {
  int workers = std::min(UsableThreads(requested), std::max(firms, 1));
  // The floor of 1 keeps the division below valid when the largest file is empty.
  const uint64_t perBalance = std::max<uint64_t>(2 * largestFile, 1);
  // Beside the loads ahead: the sum (firm 1's balance) and the firm being added.
  const uint64_t fits = kLoadMemoryBudget / perBalance;
  // Two shares are set aside before workers are counted. With 30 MB files a balance counts as 60
  // MB, 4 fit in 256 MB, and 8 workers drop to 2; the floor of 3 leaves one worker even for huge
  // files.
  if (fits < uint64_t(workers) + 2) workers = int(std::max<uint64_t>(fits, 3) - 2);
  return std::max(workers, 1);
}

FirmLoads::FirmLoads(std::vector<std::string> files, std::vector<std::string> absolutes, int workers,
                     size_t imagesFrom)
    : files_(std::move(files)), absolutes_(std::move(absolutes)), ahead_(size_t(std::max(workers, 1))),
      imagesFrom_(imagesFrom), done_(files_.size()) {
  const size_t threads = std::min(ahead_, files_.size());
  for (size_t t = 0; t < threads; ++t) threads_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

FirmLoads::~FirmLoads() {
  for (std::jthread& thread : threads_) thread.request_stop();
  threads_.clear();
}

void FirmLoads::Work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (true) {
    // The next firm, once it is within reach of the one handed over last.
    if (!changed_.wait(lock, stop, [this] { return next_ >= files_.size() || next_ < taken_ + ahead_; })) return;
    if (next_ >= files_.size()) return;
    // Claimed under the lock, so no two workers load the same firm. With ahead_ at 3, firms 0 to 2
    // may start at once and firm 3 waits until firm 0 is taken.
    const size_t index = next_++;
    lock.unlock();
    FirmLoad load = LoadFirmBalance(files_[index], absolutes_[index], index >= imagesFrom_);
    lock.lock();
    done_[index] = std::move(load);
    // Wakes all, because Take and idle workers wait on the same variable for different conditions.
    changed_.notify_all();
  }
}

FirmLoad FirmLoads::Take(size_t index) {
  std::unique_lock lock(mutex_);
  // A slot is emptied once taken, so asking for the same index again would wait forever.
  changed_.wait(lock, [this, index] { return done_[index].has_value(); });
  FirmLoad load = std::move(*done_[index]);
  done_[index].reset();
  taken_ = std::max(taken_, index + 1);
  changed_.notify_all();
  return load;
}

}  // namespace brolaj
