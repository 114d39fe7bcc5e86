/*
 * Next takes bytes one at a time from a 64 KB buffer and calls Fill when pos_ reaches end_. Open
 * sets the byte budget left_; until then it is 0 and Next gives kEnd.
 */
#include "print/list_file_reader.h"

#include <algorithm>

namespace brolaj {
namespace {

constexpr size_t kChunk = size_t(1) << 16;

}  // namespace

dos::DosError ListFileReader::Open(const std::string& fileName, int64_t byteLimit, dos::OpenMode mode) {
  buffer_.resize(kChunk);
  pos_ = end_ = 0;
  left_ = std::max<int64_t>(byteLimit, 0);
  read_ = 0;
  error_ = false;
  return file_.Open(fileName, mode);
}

bool ListFileReader::Fill() {
  if (error_ || left_ == 0) return false;
  size_t got = 0;
  if (file_.Read(buffer_.data(), size_t(std::min<int64_t>(left_, int64_t(buffer_.size()))), got) != dos::kOk) {
    error_ = true;
    return false;
  }
  pos_ = 0;
  end_ = got;
  // An empty read zeroes the budget, so the end is final and later calls do not touch the file.
  left_ = got == 0 ? 0 : left_ - int64_t(got);
  read_ += int64_t(got);
  return got > 0;
}

ListFileReader::Result ListFileReader::Next(std::string& line) {
  line.clear();
  bool any = false;  // bytes of this line (or its end) were read
  for (;;) {
    if (pos_ == end_ && !Fill()) break;
    any = true;
    const char byte = buffer_[pos_];
    if (byte == '\n') {
      ++pos_;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return Result::kLine;
    }
    // One byte beyond the maximum may be the CR of the line's end.
    if (line.size() > kPrintLineMax || (line.size() == kPrintLineMax && byte != '\r')) return Result::kLine;
    // After 65536 bytes a CR is still stored; if no LF follows, the line goes out with 65537 bytes
    // and the unread byte starts the next.
    line += byte;
    ++pos_;
  }
  if (error_) return Result::kError;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // "a\nb" gives a, b, then kEnd; a lone CR at the end still gives an empty line.
  return any ? Result::kLine : Result::kEnd;
}

}  // namespace brolaj
