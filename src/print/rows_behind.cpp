#include "print/rows_behind.h"

#include <climits>
#include <utility>

namespace brolaj {
namespace {

// The rows gathered before they go to the thread, and the batches that may wait at once.
constexpr size_t kBatchRows = 2048;
constexpr size_t kBatchesAhead = 4;
// The text line of a row received whole.
constexpr int64_t kOwnLine = INT64_MIN;

}  // namespace

RowsBehind::RowsBehind(ReportRowSink& sink)
    : sink_(sink), batch_(std::make_unique<Batch>()), thread_([this](std::stop_token stop) { Work(stop); }) {}

RowsBehind::~RowsBehind() {
  WaitHanded();
  thread_.request_stop();
}

void RowsBehind::Row(const ReportRow& row) { TakeRow(ReportRow(row)); }

void RowsBehind::TakeRow(ReportRow&& row) {
  // The own rows are pointed at once the batch is whole: their vector may still grow.
  batch_->own.push_back(std::move(row));
  batch_->rows.emplace_back(nullptr, kOwnLine);
  if (batch_->rows.size() >= kBatchRows) Hand();
}

void RowsBehind::Lend(ReportRow& row, int64_t textLine) {
  batch_->rows.emplace_back(&row, textLine);
  if (batch_->rows.size() >= kBatchRows) Hand();
}

void RowsBehind::Hand() {
  if (batch_->rows.empty()) return;
  size_t own = 0;
  for (auto& [row, textLine] : batch_->rows)
    if (!row) row = &batch_->own[own++];
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.size() < kBatchesAhead; });
  waiting_.push_back(std::move(batch_));
  if (!spare_.empty()) {
    batch_ = std::move(spare_.back());
    spare_.pop_back();
  } else {
    batch_ = std::make_unique<Batch>();
  }
  changed_.notify_all();
}

void RowsBehind::WaitHanded() {
  Hand();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.empty() && !handing_; });
}

void RowsBehind::Work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, stop, [this] { return !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopped, and everything is handed
    std::unique_ptr<Batch> batch = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    handing_ = true;
    lock.unlock();
    for (const auto& [row, textLine] : batch->rows) {
      if (textLine != kOwnLine) row->textLine = textLine;
      sink_.TakeRow(std::move(*row));
    }
    batch->own.clear();
    batch->rows.clear();
    lock.lock();
    handing_ = false;
    spare_.push_back(std::move(batch));
    changed_.notify_all();
  }
}

}  // namespace brolaj
