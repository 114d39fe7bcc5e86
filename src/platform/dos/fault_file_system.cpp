/*
 * Wraps another file system and decides, before each operation is passed on, whether a planned
 * failure takes its place. The operations go through Injected, which counts the call and searches
 * the faults; calls on a handle are matched by the path that Open or Lock noted for it. Writes
 * also draw on an optional byte budget. One mutex guards the counters, faults, paths and budget,
 * but it is not held while the inner file system works, so a slow call there does not block other
 * threads.
 */
#include "platform/dos/fault_file_system.h"

#include <algorithm>

#include "platform/dos/system_failure.h"

namespace dos {

// Faults are tried in the order they were injected, and the first that is due ends the search, so
// later faults do not count that call as seen. A fault that is still skipping or already spent
// lets the search go on to the next one.
DosError FaultFileSystem::Injected(Operation operation, const std::string& path, const std::string& otherPath) {
  std::lock_guard lock(mutex_);
  ++calls_[size_t(operation)];
  for (Active& active : faults_) {
    const Fault& fault = active.fault;
    if (fault.operation != operation) continue;
    // A handle with no noted path gives an empty string here, which no fault with a path part
    // matches.
    if (!fault.pathPart.empty() && path.find(fault.pathPart) == std::string::npos &&
        otherPath.find(fault.pathPart) == std::string::npos)
      continue;
    // The position is taken before counting, so it starts at 0. With skip 1 and times 2, call 0
    // passes, calls 1 and 2 fail, and call 3 onwards passes again.
    const int index = active.seen++;
    if (index < fault.skip) continue;
    // kForever is -1 and would make the range empty, so it needs its own test.
    if (fault.times == Fault::kForever || index < fault.skip + fault.times) {
      NoteSystemFailure(0);  // an injected failure has no reason from the system
      return fault.error;
    }
  }
  return kOk;
}

// Returns a copy, because another thread may erase the entry once the mutex is released. Callers
// get the path before Injected locks; the mutex is not recursive, so calling this with it held
// would deadlock.
std::string FaultFileSystem::PathOf(Handle handle) const {
  std::lock_guard lock(mutex_);
  const auto it = openPaths_.find(handle);
  return it == openPaths_.end() ? std::string() : it->second;
}

void FaultFileSystem::NoteOpen(Handle handle, const std::string& path) {
  std::lock_guard lock(mutex_);
  // Assignment replaces an older entry, since the system can give a closed handle's number out
  // again.
  openPaths_[handle] = path;
}

int FaultFileSystem::Calls(Operation operation) const {
  std::lock_guard lock(mutex_);
  return calls_[size_t(operation)];
}

void FaultFileSystem::Inject(Fault fault) {
  std::lock_guard lock(mutex_);
  // The fault's count begins now, so earlier calls do not use up its skip. Spent faults stay in
  // the list.
  faults_.push_back({std::move(fault)});
}

void FaultFileSystem::SetSpaceLeft(uint64_t bytes) {
  std::lock_guard lock(mutex_);
  spaceLeft_ = bytes;
}

void FaultFileSystem::GiveBackSpace(size_t bytes) {
  std::lock_guard lock(mutex_);
  // Without a limit nothing was taken, so there is nothing to return.
  if (spaceLeft_) *spaceLeft_ += bytes;
}

// How much of `count` bytes the space left takes, taking it; all when it is not limited.
size_t FaultFileSystem::TakeSpace(size_t count) {
  std::lock_guard lock(mutex_);
  if (!spaceLeft_) return count;
  // The minimum is taken in 64 bits, so a budget larger than size_t is not cut short before the
  // comparison; the result is at most count and fits size_t.
  const size_t fits = size_t(std::min<uint64_t>(count, *spaceLeft_));
  *spaceLeft_ -= fits;
  return fits;
}

DosError FaultFileSystem::Open(const std::string& path, OpenMode mode, Handle& handle) {
  const bool creates = mode == OpenMode::kCreate || mode == OpenMode::kCreateNew;
  const Operation operation = creates ? Operation::kCreate : Operation::kOpen;
  if (const DosError error = Injected(operation, path); error != kOk) return error;
  const DosError error = inner_.Open(path, mode, handle);
  // Only a successful open is noted; after a failure the handle holds nothing to track.
  if (error == kOk) NoteOpen(handle, path);
  return error;
}

DosError FaultFileSystem::Read(Handle handle, void* buffer, size_t count, size_t& done) {
  done = 0;
  if (const DosError error = Injected(Operation::kRead, PathOf(handle)); error != kOk) return error;
  return inner_.Read(handle, buffer, count, done);
}

DosError FaultFileSystem::Write(Handle handle, const void* buffer, size_t count, size_t& done) {
  done = 0;
  if (const DosError error = Injected(Operation::kWrite, PathOf(handle)); error != kOk) return error;
  // The space is taken before writing, so two threads cannot both spend the same bytes. With 100
  // bytes left, a write of 80 leaves 20, and a following write of 50 stores 20 and returns
  // kDiskFull.
  const size_t fits = TakeSpace(count);
  const DosError error = inner_.Write(handle, buffer, fits, done);
  // Bytes the inner file system did not store go back to the budget, which so counts only what was
  // really written.
  if (done < fits) GiveBackSpace(fits - done);
  if (fits == count) return error;
  // A real error from the inner write takes precedence over the simulated full disk.
  return error != kOk ? error : kDiskFull;
}

DosError FaultFileSystem::Seek(Handle handle, int64_t position) {
  if (const DosError error = Injected(Operation::kSeek, PathOf(handle)); error != kOk) return error;
  return inner_.Seek(handle, position);
}

DosError FaultFileSystem::Size(Handle handle, int64_t& size) {
  if (const DosError error = Injected(Operation::kSize, PathOf(handle)); error != kOk) return error;
  return inner_.Size(handle, size);
}

DosError FaultFileSystem::Sync(Handle handle) {
  if (const DosError error = Injected(Operation::kSync, PathOf(handle)); error != kOk) return error;
  return inner_.Sync(handle);
}

DosError FaultFileSystem::Close(Handle handle) {
  // A failed close still releases the handle, as close(2) does.
  const DosError injected = Injected(Operation::kClose, PathOf(handle));
  {
    std::lock_guard lock(mutex_);
    // The path is forgotten before the inner close. Once that frees the number, another thread may
    // open a file under it, and erasing afterwards would remove the new file's path.
    openPaths_.erase(handle);
  }
  const DosError error = inner_.Close(handle);
  // The inner close has run in either case; an injected error hides its result.
  return injected != kOk ? injected : error;
}

DosError FaultFileSystem::Lock(const std::string& path, Handle& handle) {
  if (const DosError error = Injected(Operation::kLock, path); error != kOk) return error;
  const DosError error = inner_.Lock(path, handle);
  // A lock's handle is noted like an opened file, so faults on its later close can be chosen by
  // path.
  if (error == kOk) NoteOpen(handle, path);
  return error;
}

DosError FaultFileSystem::StatusOf(Handle handle, FileStatus& status) {
  if (const DosError error = Injected(Operation::kStatus, PathOf(handle)); error != kOk) return error;
  return inner_.StatusOf(handle, status);
}

DosError FaultFileSystem::Status(const std::string& path, FileStatus& status) {
  if (const DosError error = Injected(Operation::kStatus, path); error != kOk) return error;
  return inner_.Status(path, status);
}

DosError FaultFileSystem::SetPermissions(const std::string& path, uint32_t permissions) {
  if (const DosError error = Injected(Operation::kSetPermissions, path); error != kOk) return error;
  return inner_.SetPermissions(path, permissions);
}

DosError FaultFileSystem::SetOwner(const std::string& path, uint32_t owner, uint32_t group) {
  if (const DosError error = Injected(Operation::kSetOwner, path); error != kOk) return error;
  return inner_.SetOwner(path, owner, group);
}

DosError FaultFileSystem::Rename(const std::string& from, const std::string& to) {
  // Handles already open keep the path they were opened with, so their faults still match the old
  // name after a rename.
  if (const DosError error = Injected(Operation::kRename, from, to); error != kOk) return error;
  return inner_.Rename(from, to);
}

DosError FaultFileSystem::Remove(const std::string& path) {
  if (const DosError error = Injected(Operation::kRemove, path); error != kOk) return error;
  return inner_.Remove(path);
}

DosError FaultFileSystem::Link(const std::string& existing, const std::string& newPath) {
  if (const DosError error = Injected(Operation::kLink, existing, newPath); error != kOk) return error;
  return inner_.Link(existing, newPath);
}

DosError FaultFileSystem::MakeDirectory(const std::string& path) {
  if (const DosError error = Injected(Operation::kMakeDirectory, path); error != kOk) return error;
  return inner_.MakeDirectory(path);
}

DosError FaultFileSystem::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  if (const DosError error = Injected(Operation::kListDirectory, path); error != kOk) return error;
  return inner_.ListDirectory(path, names);
}

DosError FaultFileSystem::SyncDirectory(const std::string& path) {
  if (const DosError error = Injected(Operation::kSyncDirectory, path); error != kOk) return error;
  return inner_.SyncDirectory(path);
}

DosError FaultFileSystem::CurrentDirectory(std::string& path) {
  // There is no path to match before the call, so only a fault with an empty path part applies
  // here.
  if (const DosError error = Injected(Operation::kCurrentDirectory, {}); error != kOk) return error;
  return inner_.CurrentDirectory(path);
}

DosError FaultFileSystem::ChangeDirectory(const std::string& path) {
  if (const DosError error = Injected(Operation::kChangeDirectory, path); error != kOk) return error;
  return inner_.ChangeDirectory(path);
}

DosError FaultFileSystem::FreeSpace(const std::string& path, uint64_t& bytes) {
  if (const DosError error = Injected(Operation::kFreeSpace, path); error != kOk) return error;
  return inner_.FreeSpace(path, bytes);
}

}  // namespace dos
