/*
 * Asks for an export format and file name in a modal dialog, then passes both to ExportToTarget.
 * ExportReportDialog keeps one ExportDialog for its whole loop, so a refused name or failed write
 * shows the same object again with its fields as they were left. Inside the dialog, shown_ holds
 * the format that the name's extension was last matched to, and HandleEvent brings the name into
 * line after an event changes the buttons. LastExportFormat carries the choice over to the next
 * dialog.
 */
#include "print/export_dialog.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>

#include "data/text_routines.h"
#include "platform/dos/file.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/desktop.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "print/user_output.h"
#include "tools/file_chooser.h"
#include "tools/tape_view.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

constexpr int32_t kWidth = 54;
constexpr int32_t kHeight = 15;
constexpr int32_t kNameMax = 255;

tv::TRect Centred() {
  // Without a desktop an 80 by 23 area is assumed, which puts the corner at (80 - 54) / 2 = 13 and
  // (23 - 15) / 2 = 4. On a desktop smaller than the dialog the corner stays at 0.
  const tv::TPoint desk = tv::TProgram::deskTop ? tv::TProgram::deskTop->size : tv::TPoint{80, 23};
  const int32_t x = std::max((desk.x - kWidth) / 2, 0);
  const int32_t y = std::max((desk.y - kHeight) / 2, 0);
  return tv::TRect(x, y, x + kWidth, y + kHeight);
}

// Whether `text` ends with `end` in any case.
bool EndsWith(const std::string& text, std::string_view end) {
  // Keeps the subtraction below from wrapping round when the text is shorter than the ending.
  if (text.size() < end.size()) return false;
  const size_t at = text.size() - end.size();
  for (size_t i = 0; i < end.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(end[i]))) {
      return false;
    }
  }
  return true;
}

bool Exists(const std::string& name) {
  dos::File file;
  return file.Open(name, dos::OpenMode::kRead) == dos::kOk;
}

}  // namespace

std::string ExportNamePart(std::string_view text) {
  std::string part;
  // A pending separator, written just before the next kept character and not at all while the part
  // is empty. "--12 / 7-" thus gives "12_7", and a text with nothing to keep gives an empty part.
  bool gap = false;
  for (const char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {  // whatever the locale
      if (gap && !part.empty()) part += '_';
      part += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  return part;
}

ExportDialog::ExportDialog(const ExportSubject& subject) : TDialog(Centred(), subject.title) {
  helpCtx = hcExportDialog;
  // The labels must stay in the order of kDialogFormats, because a button's index is used directly
  // as an index into that array.
  auto formats = std::make_unique<tv::TRadioButtons>(
      tv::TRect(3, 3, 40, 8), std::vector<std::string>{"~x~lsx (foaie de calcul)", "~c~sv (virgula si punct)",
                                                       "csv ~R~omania (punct si virgula)", "~h~tml (pagina web)",
                                                       "~j~son (pentru programe)"});
  formats_ = Insert(std::move(formats));
  Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 2, 12, 3), "~F~ormat", formats_));
  name_ = Insert(std::make_unique<tv::TInputLine>(tv::TRect(3, 10, 38, 11), kNameMax));
  name_->options |= ofPathLine;  // a file name keeps "+ - * /" while the tape is open
  Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 9, 20, 10), "~N~ume fisier", name_));
  Insert(std::make_unique<tv::TButton>(tv::TRect(39, 9, 52, 11), "~A~lege...", cmExportBrowse, tv::bfNormal));
  Insert(std::make_unique<tv::TButton>(tv::TRect(14, 12, 26, 14), "O~K~", cmOK, tv::bfDefault));
  Insert(std::make_unique<tv::TButton>(tv::TRect(28, 12, 40, 14), "Cancel", cmCancel, tv::bfNormal));
  const auto* last = std::find(std::begin(kDialogFormats), std::end(kDialogFormats), LastExportFormat);
  if (last != std::end(kDialogFormats)) {
    formats_->SetValue(uint16_t(last - std::begin(kDialogFormats)));
    shown_ = *last;
  }
  // Comes after shown_ is settled: FollowFormat can replace the extension later only if the name
  // ends with that of shown_.
  SetFileName(subject.baseName + ExportExtension(shown_));
  formats_->Select();
}

ExportFormat ExportDialog::Format() const {
  const uint16_t value = formats_->Value();
  return value < std::size(kDialogFormats) ? kDialogFormats[value] : kDialogFormats[0];
}

// Valid and ExportReportDialog see this trimmed text, while FollowFormat works on the line as
// typed.
std::string ExportDialog::FileName() const { return Trim(name_->Text()); }

void ExportDialog::SetFileName(const std::string& name) { name_->SetText(name); }

void ExportDialog::FollowFormat() {
  const ExportFormat format = Format();
  if (format == shown_) return;
  std::string name = name_->Text();
  const std::string_view old = ExportExtension(shown_);
  // If the old extension is ".xlsx" and the new one ".html", "Balanta.XLSX" becomes
  // "Balanta.html". A name with another ending is left alone.
  if (EndsWith(name, old)) {
    name.resize(name.size() - old.size());
    SetFileName(name + ExportExtension(format));
    name_->DrawView();
  }
  shown_ = format;
}

void ExportDialog::HandleEvent(tv::TEvent& event) {
  // The base class goes first so that the radio buttons have already taken the event when
  // FollowFormat compares their value with shown_.
  TDialog::HandleEvent(event);
  FollowFormat();
  if (event.what == tv::evCommand && event.message.command == cmExportBrowse) {
    ClearEvent(event);
    const std::string pattern = std::string("*") + ExportExtension(Format());
    if (auto chosen = ChooseFile(pattern, "Fisier pentru export", "~N~ume: ")) {
      SetFileName(*chosen);
      name_->DrawView();
    }
  }
}

bool ExportDialog::Valid(uint16_t command) {
  if (!TDialog::Valid(command)) return false;
  // Commands other than OK pass here, so Cancel works with an empty name.
  if (command != cmOK || !FileName().empty()) return true;
  // The literal is split because a hex escape takes in all hex digits after it, and "Da" would
  // become part of "\x03".
  MessageBox("\x03" "Dati numele fisierului.", mfError | mfOKButton);
  name_->Select();
  return false;
}

void ExportReportDialog(const ReportTable& table, const std::vector<std::string>& inputs,
                        const ExportSubject& subject) {
  if (!tv::TProgram::deskTop) return;
  ExportDialog dialog(subject);
  while (tv::TProgram::deskTop->ExecView(&dialog) == cmOK) {
    LastExportFormat = dialog.Format();
    const std::string name = dialog.FileName();
    const auto target = AcceptUserOutput(name, false, inputs);
    if (!target) continue;
    // The kind is tested first, so Exists does not open a FIFO or a device, where opening for
    // reading could block. The resolved name is checked, but the question shows the name as typed.
    if (target->kind == dos::OutputKind::kFile && Exists(target->name) &&
        MessageBox("\x03" "Fisierul exista deja:\r\x03" + name + "\r\x03" "Il inlocuiesc?",
                   mfConfirmation | mfYesButton | mfNoButton) != cmYes) {
      continue;
    }
    if (ExportToTarget(table, dialog.Format(), *target)) {
      MessageBox("\x03" + subject.written + "\r\x03" + name, mfInformation | mfOKButton);
      return;
    }
  }
}

}  // namespace brolaj
