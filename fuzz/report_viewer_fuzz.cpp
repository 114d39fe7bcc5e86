// Fuzz target: a list file as any program or a damaged disk may leave it (NUL bytes, printer
// codes and form feeds anywhere, no line ends, very long lines), shown in a report window
// whose header rows and fixed columns come from the first two bytes, then scrolled to its
// corners and drawn. Any input must be shown, never crash, and give lines without NUL of at
// most the shown maximum, the longest of them measured right.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_file.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "print/report_viewer.h"
#include "print/report_window.h"
#include "ui/user_interface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static brolaj::StderrUserInterface ui;
  static term::HeadlessBackEnd screen(40, 12);
  static tv::TApplication* app = [] {
    brolaj::SetUserInterface(&ui);
    auto* a = new tv::TApplication(screen);
    a->Init();
    return a;
  }();
  const int32_t headerRows = size > 0 ? data[0] % 16 : 0;
  const int32_t fixedColumns = size > 1 ? data[1] % 64 : 0;
  const std::string path = fuzz_support::WriteInput("list.txt", data, size);
  auto* window = tv::TProgram::deskTop->Insert(
      std::make_unique<brolaj::ReportWindow>(tv::TProgram::deskTop->GetExtent(), path, headerRows, fixedColumns));
  brolaj::ReportViewer* viewer = window->Viewer();
  const brolaj::ListFileLines& lines = viewer->Lines();
  size_t longest = 0;
  for (size_t i = 0; i < lines.Count(); ++i) {
    const std::string_view line = lines.Line(i);
    if (line.size() > brolaj::kShownLineMax || line.find('\0') != std::string_view::npos) std::abort();
    longest = std::max(longest, line.size());
  }
  if (int32_t(longest) != lines.Longest()) std::abort();
  for (const tv::TPoint corner : {tv::TPoint{0, 0}, viewer->limit, tv::TPoint{viewer->limit.x, 0}}) {
    viewer->ScrollTo(corner.x, corner.y);
    app->Screen().Flush();
  }
  tv::TProgram::deskTop->Destroy(window);
  tv::TGroup::CollectDestroyed();
  return 0;
}
