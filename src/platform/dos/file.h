// An open file under a DOS name, as the unbuffered file stream and the collection saver use
// it: open an existing file for reading (and writing), or create (truncate) one; read, write,
// seek, size, flush, close, each answering with a DOS error code. A read-only file (no write
// permission for anyone) cannot be opened for writing or created over, as under DOS
// (kAccessDenied), even when the program runs as root.
//
//   File file;
//   if (DosError e = file.Open("Noises.dat", OpenMode::kCreate); e != kOk) ...
//   e = file.Write(bytes.data(), bytes.size());
//   e = file.Close();
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dos/dos_error.h"
#include "platform/dos/file_system.h"

namespace dos {

class File {
 public:
  File() = default;
  ~File();  // closes the file if it is still open; the result is lost, so call Close()
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens `name` (a DOS name), closing the file this object held before. kFileNotFound when
  // an existing file was asked for and there is none, kPathNotFound when its directory is
  // missing, kAccessDenied for a directory, for a read-only file unless the mode only reads,
  // and for a FIFO, device or socket unless the mode is kReadStream.
  DosError Open(std::string_view name, OpenMode mode);
  bool IsOpen() const { return fs_ != nullptr; }

  // Reads up to `count` bytes; fewer (`done`) only at the end of the file, which is no error.
  DosError Read(void* buffer, size_t count, size_t& done);
  // Writes all `count` bytes; a full disk gives kDiskFull after writing what fitted.
  DosError Write(const void* buffer, size_t count);
  DosError Seek(int64_t position);  // from the start of the file
  DosError Size(int64_t& size);
  DosError Sync();  // flushes the file's data to the disk
  // Closes the file; the object is closed afterwards whatever the result.
  DosError Close();

 private:
  FileSystem* fs_ = nullptr;  // the file system the file was opened on; none when closed
  FileSystem::Handle handle_ = -1;
};

}  // namespace dos
