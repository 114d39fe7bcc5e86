#include "print/list_output.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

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
  explicit Behind(dos::File& file) : file_(file), thread_([this](std::stop_token stop) { Work(stop); }) {}
  ~Behind() { Finish(); }

  // Takes `batch` to write and leaves an empty one in its place; waits while kBatchesAhead
  // batches are waiting.
  void Hand(std::unique_ptr<Batch>& batch) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kBatchesAhead; });
    waiting_.push_back(std::move(batch));
    if (!spare_.empty()) {
      batch = std::move(spare_.back());
      spare_.pop_back();
    } else {
      batch = std::make_unique<Batch>();
    }
    changed_.notify_all();
  }

  // Returns once every batch handed is gathered.
  void WaitGathered() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && !gathering_; });
  }

  dos::DosError Error() const { return error_.load(std::memory_order_acquire); }

  // Waits until every batch handed is written (or dropped after a failure); the first failure.
  dos::DosError Finish() {
    if (thread_.joinable()) {
      thread_.request_stop();
      thread_.join();
    }
    return Error();
  }

 private:
  void Work(std::stop_token stop) {
    std::string bytes;
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, stop, [this] { return !waiting_.empty(); });
      if (waiting_.empty()) return;  // finished, and everything is written
      std::unique_ptr<Batch> batch = std::move(waiting_.front());
      waiting_.pop_front();
      gathering_ = true;
      lock.unlock();
      bytes.clear();
      if (Error() == dos::kOk) {
        for (const Batch::Piece& piece : batch->pieces)
          bytes.append(piece.borrowed ? piece.borrowed : batch->own.data() + piece.at, piece.size);
      }
      batch->Clear();
      lock.lock();
      gathering_ = false;
      spare_.push_back(std::move(batch));
      changed_.notify_all();
      if (bytes.empty()) continue;
      lock.unlock();
      if (const dos::DosError e = file_.Write(bytes.data(), bytes.size()); e != dos::kOk)
        error_.store(e, std::memory_order_release);
      lock.lock();
    }
  }

  dos::File& file_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::unique_ptr<Batch>> waiting_;
  bool gathering_ = false;
  std::vector<std::unique_ptr<Batch>> spare_;  // written batches, kept for the next ones
  std::atomic<dos::DosError> error_{dos::kOk};
  std::jthread thread_;  // last: it stops before the rest goes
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
