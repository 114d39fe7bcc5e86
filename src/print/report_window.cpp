/*
 * Frames a ReportViewer with two scroll bars and runs the export of the table given to the window.
 * Report windows share the one command cmExportReport, so its enabled state has to follow the
 * selected window: SetState and SetExportTable both lead to UpdateExportCommand for that.
 */
#include "print/report_window.h"

#include <memory>

#include "platform/tv/scroll_bar.h"
#include "print/report_viewer.h"
#include "state/module_commands.h"

namespace brolaj {
namespace {

constexpr size_t kTitleMax = 79;

std::unique_ptr<tv::TScrollBar> KeyboardBar(const tv::TRect& bounds) {
  auto bar = std::make_unique<tv::TScrollBar>(bounds);
  // Lets the bar see the keys that the focused view leaves unused.
  bar->options |= tv::ofPostProcess;
  return bar;
}

}  // namespace

int16_t ReportWindow::nextNumber = 1;

ReportWindow::ReportWindow(const tv::TRect& bounds, const std::string& fileName, int32_t headerRows,
                           int32_t fixedColumns)
    : TWindow(bounds, fileName.substr(0, kTitleMax), nextNumber++) {
  options |= tv::ofTileable;
  helpCtx = hcReportWindow;
  // The bars are made first because the viewer takes pointers to them.
  tv::TScrollBar* vBar = Insert(KeyboardBar(tv::TRect(size.x - 1, 1, size.x, size.y - 1)));
  tv::TScrollBar* hBar = Insert(KeyboardBar(tv::TRect(2, size.y - 1, size.x - 2, size.y)));
  tv::TRect r = GetExtent();
  // Leaves the border free for the frame and the bars.
  r.Grow(-1, -1);
  viewer_ = Insert(std::make_unique<ReportViewer>(r, hBar, vBar, fileName, headerRows, fixedColumns));
}

void ReportWindow::SetExportTable(std::shared_ptr<const ReportTable> table) {
  table_ = std::move(table);
  UpdateExportCommand();
}

void ReportWindow::UpdateExportCommand() {
  // A table given to a window in the background must not change the command for the selected one;
  // SetState catches up on selection.
  if ((state & tv::sfSelected) == 0) return;
  if (table_) {
    EnableCommand(cmExportReport);
  } else {
    DisableCommand(cmExportReport);
  }
}

void ReportWindow::SetState(uint16_t aState, bool enable) {
  TWindow::SetState(aState, enable);
  if ((aState & tv::sfSelected) == 0) return;
  if (enable) {
    UpdateExportCommand();
  } else {
    DisableCommand(cmExportReport);
  }
}

void ReportWindow::HandleEvent(tv::TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == tv::evCommand && event.message.command == cmExportReport && table_) {
    ClearEvent(event);
    // The window may close meanwhile.
    const std::shared_ptr<const ReportTable> table = table_;
    const std::vector<std::string> inputs = inputs_;
    const ExportSubject subject = subject_;
    // Works on the local copies alone; no member may be used from here on.
    ExportReportDialog(*table, inputs, subject);
  }
}

}  // namespace brolaj
