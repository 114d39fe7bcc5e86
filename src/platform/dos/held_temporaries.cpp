/*
 * Keeps a map from each temporary's path to the open handle whose lock marks it as live. Holding
 * and cleaning up share LockInPlace, so both judge a path the same way; holding then stores the
 * handle until ReleaseTemporary, while a clean-up closes it at once.
 */
#include "platform/dos/held_temporaries.h"

#include <map>

#include "platform/dos/file_system.h"

namespace dos {
namespace {

struct HeldLock {
  // The handle must be closed by the file system that opened it, even if another was installed
  // since.
  FileSystem* fs;
  FileSystem::Handle handle;
};

std::map<std::string, HeldLock>& Held() {
  static std::map<std::string, HeldLock> held;
  return held;
}

// Locks `path` and checks that the name still reaches the locked file: a clean-up may have
// locked and removed it between its creation and this lock.
DosError LockInPlace(FileSystem& fs, const std::string& path, FileSystem::Handle& handle) {
  if (const DosError error = fs.Lock(path, handle); error != kOk) return error;
  FileStatus locked, named;
  DosError error = fs.StatusOf(handle, locked);
  if (error == kOk) error = fs.Status(path, named);
  // Another inode means the name was reused after the open, so the lock is on the wrong file.
  if (error == kOk && named.inode != locked.inode) error = kFileNotFound;
  if (error != kOk) fs.Close(handle);
  return error;
}

}  // namespace

DosError HoldTemporary(const std::string& path) {
  FileSystem& fs = CurrentFileSystem();
  FileSystem::Handle handle = -1;
  const DosError error = LockInPlace(fs, path, handle);
  if (error == kLockViolation || error == kFileNotFound) return error;
  // Without an entry, ReleaseTemporary later does nothing for this path.
  if (error == kOk) Held()[path] = {&fs, handle};
  return kOk;
}

void ReleaseTemporary(const std::string& path) {
  const auto it = Held().find(path);
  if (it == Held().end()) return;
  it->second.fs->Close(it->second.handle);
  Held().erase(it);
}

DosError RemoveAbandonedTemporary(const std::string& path) {
  FileSystem& fs = CurrentFileSystem();
  FileSystem::Handle handle = -1;
  DosError error = LockInPlace(fs, path, handle);
  if (error == kFileNotFound) return kOk;
  if (error != kOk) return error;
  // Removed while still locked, so no writer can take hold of it between the check and the
  // removal.
  error = fs.Remove(path);
  fs.Close(handle);
  return error == kFileNotFound ? kOk : error;
}

}  // namespace dos
