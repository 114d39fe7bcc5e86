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
    : sink_(sink), batch_(std::make_unique<Batch>()), thread_(kBatchesAhead, [this](Batch& batch) { Pass(batch); }) {}

RowsBehind::~RowsBehind() {
  Hand();
  thread_.Finish();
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
  thread_.Hand(batch_);
}

void RowsBehind::WaitHanded() {
  Hand();
  thread_.WaitTaken();
}

void RowsBehind::Pass(Batch& batch) {
  for (const auto& [row, textLine] : batch.rows) {
    if (textLine != kOwnLine) row->textLine = textLine;
    sink_.TakeRow(std::move(*row));
  }
  batch.own.clear();
  batch.rows.clear();
}

}  // namespace brolaj
