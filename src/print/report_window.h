// ReportWindow: a tileable window on the desktop that shows a list file in a ReportViewer,
// with a horizontal and a vertical scroll bar that both take the keyboard. Its title is the
// file's name cut to 79 characters; windows are numbered from one running count, one more
// for every window made.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/window.h"

namespace brolaj {

class ReportViewer;

// The help context a report window has until its hint is registered.
constexpr uint16_t hcReportWindow = 1189;

class ReportWindow : public tv::TWindow {
 public:
  ReportWindow(const tv::TRect& bounds, const std::string& fileName, int32_t headerRows, int32_t fixedColumns);

  ReportViewer* Viewer() const { return viewer_; }

  // The number the next window takes.
  static int16_t nextNumber;

 private:
  ReportViewer* viewer_ = nullptr;
};

}  // namespace brolaj
