#include "print/list_output.h"

#include <atomic>
#include <utility>
#include <vector>

#include "print/batch_thread.h"

namespace brolaj {
namespace {

constexpr size_t kFlushSize = 1 << 16;
// Written behind: the bytes gathered before they are handed over, and the batches that may
// wait at once.
constexpr size_t kBatchSize = 1 << 19;
constexpr size_t kBatchesAhead = 4;

}  // namespace

// The bytes of a stretch of the file, in order: pieces of `own`, and lines that stay where
// their maker keeps them.
struct ListOutput::Batch {
  struct Piece {
    const char* borrowed = nullptr;  // none: `size` bytes of `own` from `at`
    size_t at = 0;
    size_t size = 0;
  };
  std::string own;
  std::vector<Piece> pieces;
  size_t bytes = 0;

  void AddOwn(std::string_view margin, std::string_view text) {
    const size_t at = own.size();
    own.append(margin).append(text).append("\r\n");
    const size_t size = own.size() - at;
    if (!pieces.empty() && !pieces.back().borrowed && pieces.back().at + pieces.back().size == at) {
      pieces.back().size += size;
    } else {
      pieces.push_back({nullptr, at, size});
    }
    bytes += size;
  }
  void AddBorrowed(std::string_view line) {
    if (!pieces.empty() && pieces.back().borrowed && pieces.back().borrowed + pieces.back().size == line.data()) {
      pieces.back().size += line.size();
    } else {
      pieces.push_back({line.data(), 0, line.size()});
    }
    bytes += line.size();
  }
  void Clear() {
    own.clear();
    pieces.clear();
    bytes = 0;
  }
};

// The thread that writes the batches handed to it, in order, until the first failure: each
// is gathered into one buffer, so that the lines it borrows are free once it is taken.
class ListOutput::Behind {
 public:
  explicit Behind(dos::File& file)
      : file_(file), thread_(kBatchesAhead, [this](Batch& batch) { Gather(batch); }, [this] { Write(); }) {}

  void Hand(std::unique_ptr<Batch>& batch) { thread_.Hand(batch); }
  // Returns once every batch handed is gathered.
  void WaitGathered() { thread_.WaitTaken(); }
  dos::DosError Error() const { return error_.load(std::memory_order_acquire); }
  // Waits until every batch handed is written (or dropped after a failure); the first failure.
  dos::DosError Finish() {
    thread_.Finish();
    return Error();
  }

 private:
  void Gather(Batch& batch) {
    bytes_.clear();
    if (Error() == dos::kOk) {
      for (const Batch::Piece& piece : batch.pieces)
        bytes_.append(piece.borrowed ? piece.borrowed : batch.own.data() + piece.at, piece.size);
    }
    batch.Clear();
  }
  void Write() {
    if (bytes_.empty()) return;
    if (const dos::DosError e = file_.Write(bytes_.data(), bytes_.size()); e != dos::kOk)
      error_.store(e, std::memory_order_release);
  }

  dos::File& file_;
  std::string bytes_;  // the batch gathered, on the thread
  std::atomic<dos::DosError> error_{dos::kOk};
  BatchThread<Batch> thread_;  // last: it stops before the rest goes
};

ListOutput::ListOutput() = default;

ListOutput::~ListOutput() { Close(); }

dos::DosError ListOutput::Create(const std::string& fileName) {
  buffer_.reserve(kFlushSize + 1024);
  error_ = file_.Open(fileName, dos::OpenMode::kCreate);
  return error_;
}

void ListOutput::WriteBehind() {
  if (behind_ || !file_.IsOpen() || error_ != dos::kOk) return;
  Flush();
  if (error_ != dos::kOk) return;
  batch_ = std::make_unique<Batch>();
  behind_ = std::make_unique<Behind>(file_);
}

dos::DosError ListOutput::Error() const {
  if (error_ == dos::kOk && behind_) return behind_->Error();
  return error_;
}

void ListOutput::WriteLine(std::string_view margin, std::string_view text) {
  if (Error() != dos::kOk || !file_.IsOpen()) return;
  if (batch_) {
    batch_->AddOwn(margin, text);
    if (batch_->bytes >= kBatchSize) Flush();
    return;
  }
  buffer_.append(margin);
  buffer_.append(text);
  buffer_.append("\r\n");
  if (buffer_.size() >= kFlushSize) Flush();
}

void ListOutput::WriteWholeLine(std::string_view line) {
  if (Error() != dos::kOk || !file_.IsOpen()) return;
  if (batch_) {
    batch_->AddBorrowed(line);
    if (batch_->bytes >= kBatchSize) Flush();
    return;
  }
  buffer_.append(line);
  if (buffer_.size() >= kFlushSize) Flush();
}

void ListOutput::WaitWholeLines() {
  if (!behind_) return;
  Flush();
  behind_->WaitGathered();
}

void ListOutput::Flush() {
  if (behind_) {
    if (batch_->bytes != 0) behind_->Hand(batch_);
    return;
  }
  if (error_ == dos::kOk && !buffer_.empty()) error_ = file_.Write(buffer_.data(), buffer_.size());
  buffer_.clear();
}

dos::DosError ListOutput::Close() {
  if (!file_.IsOpen()) return error_;
  Flush();
  if (behind_) {
    const dos::DosError written = behind_->Finish();
    if (error_ == dos::kOk) error_ = written;
    behind_.reset();
    batch_.reset();
  }
  const dos::DosError closed = file_.Close();
  if (error_ == dos::kOk) error_ = closed;
  return error_;
}

}  // namespace brolaj
