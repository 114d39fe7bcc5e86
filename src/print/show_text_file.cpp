/*
 * Puts a text file on the desktop in a report window, the file being named by the caller or picked
 * in the file chooser.
 */
#include "print/show_text_file.h"

#include <memory>

#include "platform/dos/file.h"
#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "print/report_window.h"
#include "state/hint_registry.h"
#include "tools/file_chooser.h"
#include "ui/user_interface.h"

namespace brolaj {

ReportWindow* ShowTextFile(const std::string& hintText, const std::string& fileName, int32_t headerRows,
                           int32_t fixedColumns) {
  dos::File file;
  // The open only probes that the file can be read: the window gets the name, not this handle.
  if (file.Open(fileName, dos::OpenMode::kRead) != dos::kOk) return nullptr;
  ReportWindow* shown = nullptr;
  if (tv::TProgram::deskTop) {
    auto window = tv::TProgram::application->ValidView(std::make_unique<ReportWindow>(
        tv::TProgram::deskTop->GetExtent(), fileName, headerRows, fixedColumns));
    if (window) {
      window->helpCtx = RegisterHint(hintText);
      shown = tv::TProgram::deskTop->Insert(std::move(window));
    }
  }
  file.Close();
  // The beep sounds even when no window came up and null is returned; only a failed open leaves
  // without it.
  CurrentUserInterface().Beep();
  return shown;
}

void ShowChosenTextFile() {
  if (auto name = ChooseFile("*.txt", "Fisier la DISPLAY", "~N~ume: ")) ShowTextFile(*name, *name, 0, 0);
}

}  // namespace brolaj
