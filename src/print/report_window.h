// ReportWindow: a tileable window on the desktop that shows a list file in a ReportViewer,
// with a horizontal and a vertical scroll bar that both take the keyboard. Its title is the
// file's name cut to 79 characters; windows are numbered from one running count, one more
// for every window made. A window given the report's figures as a table offers their export,
// under the name of what it shows (the balance unless told otherwise).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tv/window.h"
#include "print/export_dialog.h"
#include "print/report_rows.h"

namespace brolaj {

class ReportViewer;

// The help context a report window has until its hint is registered.
constexpr uint16_t hcReportWindow = 1189;

class ReportWindow : public tv::TWindow {
 public:
  ReportWindow(const tv::TRect& bounds, const std::string& fileName, int32_t headerRows, int32_t fixedColumns);

  ReportViewer* Viewer() const { return viewer_; }

  // The figures of the report shown, as data: a window that has them offers their export
  // (cmExportReport, enabled while it is the selected window); none takes the offer back.
  void SetExportTable(std::shared_ptr<const ReportTable> table);
  const std::shared_ptr<const ReportTable>& ExportTable() const { return table_; }
  // The files the report was made from (DOS names), which its export never replaces.
  void SetExportInputs(std::vector<std::string> inputs) { inputs_ = std::move(inputs); }
  // How the export dialog names what the window exports.
  void SetExportSubject(ExportSubject subject) { subject_ = std::move(subject); }

  void HandleEvent(tv::TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;

  // The number the next window takes.
  static int16_t nextNumber;

 private:
  void UpdateExportCommand();

  ReportViewer* viewer_ = nullptr;
  std::shared_ptr<const ReportTable> table_;
  std::vector<std::string> inputs_;
  ExportSubject subject_;
};

}  // namespace brolaj
