/*
 * Gathers lines in memory and writes them out once 65536 bytes are reached. Create must come
 * first, and error_ then gates each later write. The destructor also closes, but its result is
 * lost, so call Close to learn of a failed last write.
 */
#include "print/list_output.h"

namespace brolaj {
namespace {

constexpr size_t kFlushSize = 1 << 16;

}  // namespace

ListOutput::~ListOutput() { Close(); }

dos::DosError ListOutput::Create(const std::string& fileName) {
  buffer_.reserve(kFlushSize + 1024);
  error_ = file_.Open(fileName, dos::OpenMode::kCreate);
  return error_;
}

void ListOutput::WriteLine(std::string_view margin, std::string_view text) {
  if (error_ != dos::kOk || !file_.IsOpen()) return;
  buffer_.append(margin);
  buffer_.append(text);
  buffer_.append("\r\n");
  if (buffer_.size() >= kFlushSize) Flush();
}

void ListOutput::Flush() {
  if (error_ == dos::kOk && !buffer_.empty()) error_ = file_.Write(buffer_.data(), buffer_.size());
  // Emptied after a failure too.
  buffer_.clear();
}

dos::DosError ListOutput::Close() {
  if (!file_.IsOpen()) return error_;
  Flush();
  const dos::DosError closed = file_.Close();
  if (error_ == dos::kOk) error_ = closed;
  return error_;
}

}  // namespace brolaj
