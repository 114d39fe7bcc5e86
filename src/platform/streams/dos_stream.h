// TDosStream: an object stream on a file under a DOS name. stOpen opens an existing file for
// reading and writing, stOpenRead for reading only; stCreate creates the file or truncates it. Failing to open sets
// stInitError, a failed read stReadError, a failed write or close stWriteError; ErrorInfo()
// then holds the DOS error code. Reads and writes go through a buffer, so the many small
// fields of a collection cost few system calls; Close writes what is left and reports it.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "platform/streams/stream.h"

namespace streams {

constexpr uint16_t stCreate = 0x3C00;
constexpr uint16_t stOpenRead = 0x3D00;  // an existing file, for reading only
constexpr uint16_t stOpen = 0x3D02;

class TDosStream : public TStream {
 public:
  TDosStream(std::string_view fileName, uint16_t mode, TypeRegistry& registry = Registry());
  // A stream on a file that is open already (a new temporary file, say).
  explicit TDosStream(dos::File file, TypeRegistry& registry = Registry());
  ~TDosStream() override;  // closes the file; call Close() to learn whether that worked

  // Writes any buffered bytes and closes the file; failures set the status.
  void Close();
  // Flushes the written data to the disk (before the file replaces another); failures set the status.
  void Sync();

  uint64_t GetPos() override { return pos_; }
  uint64_t GetSize() override;
  void Seek(uint64_t pos) override;

 protected:
  size_t ReadBytes(void* buffer, size_t count) override;
  void WriteBytes(const void* buffer, size_t count) override;

 private:
  void FlushWrites();

  dos::File file_;
  uint64_t pos_ = 0;         // the stream's position
  std::string readBuffer_;   // bytes of the file from readStart_
  uint64_t readStart_ = 0;
  std::string writeBuffer_;  // bytes to write at pos_ - writeBuffer_.size()
};

}  // namespace streams
