/*
 * Buffers a file in both directions around one logical position, pos_. Writes collect in
 * writeBuffer_ and reads are served from a block in readBuffer_; starting one empties the other,
 * so the two do not hold bytes together. The file's own position is set before each transfer, so
 * only pos_ counts between calls. Failures go to the stream's status through Error.
 */
#include "platform/streams/dos_stream.h"

#include <algorithm>
#include <cstring>

namespace streams {
namespace {
constexpr size_t kBufferSize = 64 * 1024;
}

TDosStream::TDosStream(std::string_view fileName, uint16_t mode, TypeRegistry& registry)
    : TStream(registry) {
  // Any mode other than these two opens an existing file for reading and writing.
  const auto openMode = mode == stCreate     ? dos::OpenMode::kCreate
                        : mode == stOpenRead ? dos::OpenMode::kRead
                                             : dos::OpenMode::kReadWrite;
  if (dos::DosError e = file_.Open(fileName, openMode); e != dos::kOk) Error(stInitError, e);
}

TDosStream::TDosStream(dos::File file, TypeRegistry& registry) : TStream(registry), file_(std::move(file)) {
  if (!file_.IsOpen()) Error(stInitError);
}

TDosStream::~TDosStream() {
  if (file_.IsOpen()) Close();
}

void TDosStream::Close() {
  if (!file_.IsOpen()) return;
  FlushWrites();
  if (dos::DosError e = file_.Close(); e != dos::kOk) Error(stWriteError, e);
}

void TDosStream::Sync() {
  FlushWrites();
  if (!file_.IsOpen()) return;
  if (dos::DosError e = file_.Sync(); e != dos::kOk) Error(stWriteError, e);
}

uint64_t TDosStream::GetSize() {
  if (!file_.IsOpen()) return 0;
  // Buffered bytes may extend the file, so they must reach it before it is measured.
  FlushWrites();
  int64_t size = 0;
  if (dos::DosError e = file_.Size(size); e != dos::kOk) {
    Error(stError, e);
    return 0;
  }
  return uint64_t(size);
}

void TDosStream::Seek(uint64_t pos) {
  // Must come before pos_ changes, because the buffer's place in the file is computed from pos_.
  FlushWrites();
  pos_ = pos;
}

size_t TDosStream::ReadBytes(void* buffer, size_t count) {
  if (!file_.IsOpen()) return 0;
  FlushWrites();
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    // An empty buffer fails this test at any position, so clearing it is enough to force a fresh
    // read.
    const bool inBuffer = pos_ >= readStart_ && pos_ < readStart_ + readBuffer_.size();
    if (!inBuffer) {
      readBuffer_.resize(kBufferSize);
      size_t got = 0;
      dos::DosError e = file_.Seek(int64_t(pos_));
      if (e == dos::kOk) e = file_.Read(readBuffer_.data(), kBufferSize, got);
      readBuffer_.resize(got);
      readStart_ = pos_;
      if (e != dos::kOk) {
        Error(stReadError, e);
        break;
      }
      if (got == 0) break;  // end of file
    }
    const size_t offset = pos_ - readStart_;
    const size_t n = std::min(count - done, readBuffer_.size() - offset);
    std::memcpy(out + done, readBuffer_.data() + offset, n);
    done += n;
    pos_ += n;
  }
  return done;
}

void TDosStream::WriteBytes(const void* buffer, size_t count) {
  if (!file_.IsOpen()) return Error(stWriteError);
  // The block read earlier may cover the bytes about to change.
  readBuffer_.clear();
  writeBuffer_.append(static_cast<const char*>(buffer), count);
  pos_ += count;
  if (writeBuffer_.size() >= kBufferSize) FlushWrites();
}

void TDosStream::FlushWrites() {
  if (writeBuffer_.empty()) return;
  // pos_ is already past the buffered bytes: at 110 with 10 waiting, they belong at 100.
  const uint64_t start = pos_ - writeBuffer_.size();
  dos::DosError e = file_.Seek(int64_t(start));
  if (e == dos::kOk) e = file_.Write(writeBuffer_.data(), writeBuffer_.size());
  // Emptied after a failure too, so Close does not try the same bytes again; the status records
  // the loss.
  writeBuffer_.clear();
  if (e != dos::kOk) Error(stWriteError, e);
}

}  // namespace streams
