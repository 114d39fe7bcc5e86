// The export of a report window's figures: a small dialog, titled with what the window
// exports, that asks for the format (the one last chosen in the session first) and the file
// name (typed, or picked in the file chooser), then writes the file. The outcome is said
// through the user interface; a file that cannot be written brings the dialog back as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tv/dialog.h"
#include "print/report_export.h"
#include "print/report_rows.h"

namespace tv {
class TInputLine;
class TRadioButtons;
}  // namespace tv

namespace brolaj {

constexpr const char* kExportTitle = "Export balanta";
constexpr uint16_t cmExportBrowse = 243;  // the dialog's "Alege..." button
constexpr uint16_t hcExportDialog = 0;

// The formats in the order of the dialog's buttons.
constexpr ExportFormat kDialogFormats[] = {ExportFormat::kXlsx, ExportFormat::kCsv, ExportFormat::kCsvExcelRo,
                                           ExportFormat::kHtml, ExportFormat::kJson};

// The format the session's last export dialog was confirmed with, which the next one offers.
inline ExportFormat LastExportFormat = kDialogFormats[0];

// What a window exports, as its export dialog names it.
struct ExportSubject {
  std::string title = kExportTitle;               // the dialog's title
  std::string baseName = "Balanta";               // the file name offered, without extension
  std::string written = "Balanta s-a exportat in";  // said once written, above the file's name
};

// The file name of `text` (a key, a label) for an export: ASCII letters and digits kept, a
// run of anything else one "_" (so "401.1" gives "401_1"), none at either end.
std::string ExportNamePart(std::string_view text);

class ExportDialog : public tv::TDialog {
 public:
  // Titled `subject.title`; the name offered is `subject.baseName` with the extension of
  // LastExportFormat, which is the format chosen.
  explicit ExportDialog(const ExportSubject& subject = {});

  ExportFormat Format() const;
  std::string FileName() const;
  void SetFileName(const std::string& name);

  // "Alege..." opens the file chooser on the format's files; choosing another format gives
  // the name the new format's extension when it had the old one.
  void HandleEvent(tv::TEvent& event) override;
  // OK needs a name.
  bool Valid(uint16_t command) override;

 private:
  void FollowFormat();

  tv::TRadioButtons* formats_ = nullptr;
  tv::TInputLine* name_ = nullptr;
  ExportFormat shown_ = kDialogFormats[0];
};

// Runs the dialog on the desktop until a file is written or the user cancels. A file that
// exists is replaced only when the user agrees, and never when it is read-only; a link
// leads to its file, a FIFO or a character device is written to as a stream, and what cannot
// take an export is refused, as is one of `inputs` (the files the report was made from); each
// refusal brings the dialog back.
// LastExportFormat becomes the format of each OK.
void ExportReportDialog(const ReportTable& table, const std::vector<std::string>& inputs = {},
                        const ExportSubject& subject = {});

}  // namespace brolaj
