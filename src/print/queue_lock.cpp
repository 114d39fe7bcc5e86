/*
 * Holds an exclusive file lock for as long as a QueueLock object lives: the constructor makes sure
 * the lock file exists and then tries until the lock is held, proves unavailable or the wait runs
 * out, and the destructor closes the handle. The state starts as failed, so an early return needs
 * no assignment.
 */
#include "print/queue_lock.h"

#include "platform/dos/clock.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file.h"

namespace brolaj {
namespace {

constexpr std::chrono::milliseconds kLockPause{2};

// The lock file, made when missing; the Linux path to lock, or the error.
dos::DosError LockFilePath(const std::string& queueDirectory, std::string& path) {
  const std::string name = queueDirectory + kQueueLockName;
  dos::File file;
  // A file that already exists is as good as one just made.
  const dos::DosError created = file.Open(name, dos::OpenMode::kCreateNew);
  if (created == dos::kOk) file.Close();
  else if (created != dos::kFileExists) return created;
  return dos::ResolveDosName(name, path);
}

}  // namespace

QueueLock::QueueLock(const std::string& queueDirectory) {
  std::string path;
  if (LockFilePath(queueDirectory, path) != dos::kOk) return;
  dos::FileSystem& fs = dos::CurrentFileSystem();
  dos::Clock& clock = dos::CurrentClock();
  const auto start = clock.Monotonic();
  for (;;) {
    const dos::DosError error = fs.Lock(path, handle_);
    if (error == dos::kOk) {
      // Set only with the lock held, so the destructor closes nothing otherwise.
      fs_ = &fs;
      state_ = QueueLockState::kHeld;
      return;
    }
    // A lock file that is no regular file is planted: never work around it.
    if (error == dos::kAccessDenied || error == dos::kFileNotFound || error == dos::kPathNotFound) return;
    // Only a lock violation is worth waiting for.
    if (error != dos::kLockViolation) {
      state_ = QueueLockState::kUnguarded;
      return;
    }
    if (clock.Monotonic() - start > kQueueLockWaitLimit) return;
    clock.Sleep(kLockPause);
  }
}

QueueLock::~QueueLock() {
  if (fs_) fs_->Close(handle_);
}

bool QueueLocksWork(const std::string& queueDirectory) {
  std::string path;
  if (dos::ResolveDosName(queueDirectory, path) != dos::kOk) return true;
  dos::FileStatus status;
  if (dos::CurrentFileSystem().Status(path, status) != dos::kOk) return true;
  // The temporary lock is released at the end of this statement; a failed wait still counts as
  // working locks.
  return QueueLock(queueDirectory).state() != QueueLockState::kUnguarded;
}

}  // namespace brolaj
