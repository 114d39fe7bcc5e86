// A row sink that hands the rows it receives to another sink on a thread of its own, in the
// order received, so that a report made on threads goes on writing its text while its rows
// are kept. Rows made elsewhere may be lent rather than copied: they are moved from where
// they are once the thread comes to them.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "print/batch_thread.h"
#include "print/report_rows.h"

namespace brolaj {

class RowsBehind : public ReportRowSink {
 public:
  // The heading goes to `sink` at once; the rows on the thread.
  explicit RowsBehind(ReportRowSink& sink);
  // Hands what is left, then stops.
  ~RowsBehind() override;
  RowsBehind(const RowsBehind&) = delete;
  RowsBehind& operator=(const RowsBehind&) = delete;

  void Heading(const ReportHeading& heading) override { sink_.Heading(heading); }
  void Expect(size_t rows) override { sink_.Expect(rows); }
  void Row(const ReportRow& row) override;
  void TakeRow(ReportRow&& row) override;
  // `row` as the line `textLine` of the text, moved from where it is on the thread: it must
  // stay until WaitHanded returns.
  void Lend(ReportRow& row, int64_t textLine);
  // Returns once every row received so far is with the sink.
  void WaitHanded();

 private:
  struct Batch {
    std::vector<ReportRow> own;
    // In order: the lent rows with their text lines, and the own ones by address.
    std::vector<std::pair<ReportRow*, int64_t>> rows;
  };
  void Hand();
  // Hands a batch's rows to the sink, on the thread.
  void Pass(Batch& batch);

  ReportRowSink& sink_;
  std::unique_ptr<Batch> batch_;
  BatchThread<Batch> thread_;  // last: it stops before the rest goes
};

}  // namespace brolaj
