// The lock that stations running this module hold while they read or rewrite the shared
// queue: an exclusive lock on "Queue.lck" beside "Queue.dat", a file that is created once and
// never deleted, so the kernel lets go of the lock when a station dies and no station waits
// on a timer. Programs that know only "Queue.!!!" are not stopped by it; where the file
// system gives no locks, the queue works as those programs do, unguarded.
#pragma once

#include <chrono>
#include <string>

#include "platform/dos/file_system.h"

namespace brolaj {

constexpr const char* kQueueLockName = "Queue.lck";
// How long a station waits for another that holds the lock; a rewrite takes milliseconds.
inline constexpr std::chrono::seconds kQueueLockWaitLimit{30};

enum class QueueLockState {
  kHeld,        // this station holds the lock
  kUnguarded,   // the file system gives no locks: going on without one
  kFailed,      // the lock file cannot be made or the wait ran out
};

class QueueLock {
 public:
  // Takes the lock of the queue in `queueDirectory` (a DOS directory name with its trailing
  // backslash), waiting while another station holds it.
  explicit QueueLock(const std::string& queueDirectory);
  ~QueueLock();
  QueueLock(const QueueLock&) = delete;
  QueueLock& operator=(const QueueLock&) = delete;

  QueueLockState state() const { return state_; }
  // Held or unguarded: the queue may be used.
  bool usable() const { return state_ != QueueLockState::kFailed; }

 private:
  dos::FileSystem* fs_ = nullptr;
  dos::FileSystem::Handle handle_ = -1;
  QueueLockState state_ = QueueLockState::kFailed;
};

// Whether the file system of `queueDirectory` gives locks (true also when the directory is
// missing: nothing can be said yet).
bool QueueLocksWork(const std::string& queueDirectory);

}  // namespace brolaj
