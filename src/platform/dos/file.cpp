/*
 * Keeps one open handle together with the file system it came from, and sends reads, writes and
 * seeks there even if the current file system changes meanwhile. A non-null fs_ is what marks the
 * object as open, so that file system must outlive it.
 */
#include "platform/dos/file.h"

#include <string>
#include <utility>

#include "platform/dos/dos_path.h"
#include "platform/dos/file_attributes.h"

namespace dos {

File::~File() {
  if (IsOpen()) Close();
}

// The source is left closed, so its destructor does not close the handle that moved here.
File::File(File&& other) noexcept
    : fs_(std::exchange(other.fs_, nullptr)), handle_(std::exchange(other.handle_, -1)) {}

File& File::operator=(File&& other) noexcept {
  // Without this test, moving an object onto itself would close its file.
  if (this != &other) {
    if (IsOpen()) Close();
    fs_ = std::exchange(other.fs_, nullptr);
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

DosError File::Open(std::string_view name, OpenMode mode) {
  // The old file is closed first, so a failed Open leaves the object closed.
  if (IsOpen()) Close();
  FileSystem& fs = CurrentFileSystem();
  std::string path;
  if (const DosError error = ResolveDosName(name, path); error != kOk) return error;
  FileStatus status;
  const DosError found = fs.Status(path, status);
  if (found == kOk && mode == OpenMode::kCreateNew) return kFileExists;
  const bool creates = mode == OpenMode::kCreate || mode == OpenMode::kCreateNew;
  const bool reads = mode == OpenMode::kRead || mode == OpenMode::kReadStream || mode == OpenMode::kReadNoLink;
  if (found == kOk && (status.isDirectory || (!reads && IsReadOnly(status.permissions))))
    return kAccessDenied;
  // A missing file is acceptable only when the mode creates one; any other status error ends the
  // call.
  if (found != kOk && (found != kFileNotFound || !creates)) return found;
  if (const DosError error = fs.Open(path, mode, handle_); error != kOk) return error;
  // Set only after success: until then the object counts as closed, whatever handle_ holds.
  fs_ = &fs;
  return kOk;
}

DosError File::Read(void* buffer, size_t count, size_t& done) {
  done = 0;
  return IsOpen() ? fs_->Read(handle_, buffer, count, done) : kInvalidHandle;
}

DosError File::Write(const void* buffer, size_t count) {
  size_t done = 0;
  return IsOpen() ? fs_->Write(handle_, buffer, count, done) : kInvalidHandle;
}

DosError File::Seek(int64_t position) {
  if (!IsOpen()) return kInvalidHandle;
  return position < 0 ? kSeekError : fs_->Seek(handle_, position);
}

DosError File::Size(int64_t& size) { return IsOpen() ? fs_->Size(handle_, size) : kInvalidHandle; }

DosError File::Sync() { return IsOpen() ? fs_->Sync(handle_) : kInvalidHandle; }

DosError File::Close() {
  if (!IsOpen()) return kInvalidHandle;
  const DosError error = fs_->Close(handle_);
  fs_ = nullptr;
  handle_ = -1;
  return error;
}

}  // namespace dos
