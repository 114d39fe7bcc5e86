// ListFileReader: the lines of a list file read one after the other for printing, as they
// stand (printer codes and form feeds kept). Lines end with LF, a CR before it is dropped,
// and a last line without its end counts. At most a given number of bytes is read, so a file
// that grows while it prints (or a device) cannot keep the print going; a line longer than
// kPrintLineMax goes on as the next line, so nothing of it is lost and no line fills memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dos_error.h"
#include "platform/dos/file.h"

namespace brolaj {

constexpr size_t kPrintLineMax = 65536;

class ListFileReader {
 public:
  enum class Result { kLine, kEnd, kError };

  // Opens `fileName` (a DOS name) to read at most `byteLimit` bytes of it; `mode` is kRead or
  // kReadNoLink.
  dos::DosError Open(const std::string& fileName, int64_t byteLimit, dos::OpenMode mode = dos::OpenMode::kRead);
  // The next line into `line`; kEnd after the last one (or the limit), kError when reading
  // failed (the line is then not given).
  Result Next(std::string& line);
  // True when every byte up to the limit was read (a read error is no end).
  bool AtEnd() { return pos_ == end_ && !Fill() && !error_; }
  // The file's size now.
  dos::DosError Size(int64_t& size) { return file_.Size(size); }
  // The bytes read so far.
  int64_t BytesRead() const { return read_; }
  void Close() { file_.Close(); }

 private:
  // Fills the buffer; false at the end or on an error (error_ set).
  bool Fill();

  dos::File file_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  int64_t left_ = 0;  // bytes that may still be read
  int64_t read_ = 0;
  bool error_ = false;
};

}  // namespace brolaj
