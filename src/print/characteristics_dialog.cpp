/*
 * Edits the characteristics of one list in a modal dialog and writes them to the list's file.
 * EditListCharacteristics reads the file and runs the dialog; the constructor fills the controls
 * from a byte record made by ToData, and Characteristics reads the same record back. The record's
 * offsets, the order in which the controls are inserted and the two conversions describe one
 * layout and must change together. The file is written while the OK command is being handled,
 * before the dialog ends, so a failed write leaves it open with the input kept.
 */
#include "print/characteristics_dialog.h"

#include <array>
#include <memory>
#include <vector>

#include "platform/text/coding.h"
#include "platform/text/short_str.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/desktop.h"
#include "platform/tv/history.h"
#include "platform/tv/keys.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "print/clear_filters.h"
#include "print/column_dialog.h"
#include "print/column_format_file.h"
#include "print/list_file_update.h"
#include "state/module_state.h"
#include "ui/message_box.h"
#include "ui/num_input_line.h"

namespace brolaj {
namespace {

using tv::TRect;

constexpr uint16_t kSignaturesHistory = 55;
constexpr FieldFormat kDecimalsFormat{0, kMaxDecimalCount, fkByte, 3, 0};

// Offsets in the dialog's data record.
constexpr size_t kLinesPerInchAt = 2, kOrientationAt = 4, kDecimalsAt = 6, kOffsetAt = 7, kTitleAt = 8,
                 kSignaturesAt = kTitleAt + 1 + kSettingsTitleMax;

using DataRecord = std::array<uint8_t, kCharacteristicsDataSize>;

// Three two-byte choices lie at 0, 2 and 4, single bytes at 6 and 7, and the title from 8. The
// title takes one byte more than its maximum length: were that 30, the signatures would start at
// 39.
DataRecord ToData(const ListCharacteristics& c) {
  DataRecord data{};
  text::EncodeU16(data.data(), c.Condensed);
  text::EncodeU16(data.data() + kLinesPerInchAt, c.LinesPerInch);
  text::EncodeU16(data.data() + kOrientationAt, c.Orientation);
  data[kDecimalsAt] = c.DecimalCount;
  data[kOffsetAt] = c.Offset;
  text::EncodeFixedStr(data.data() + kTitleAt, c.SettingsTitle, kSettingsTitleMax);
  text::EncodeFixedStr(data.data() + kSignaturesAt, c.Signatures(), kSignaturesMax);
  return data;
}

// The control goes in before its label because the label needs a pointer to it. The dialog takes
// the control over, so the pointer returned is not for the caller to delete.
template <typename V>
V* InsertLabelled(tv::TDialog& dialog, std::unique_ptr<V> control, const TRect& labelBounds, const char* label) {
  V* p = dialog.Insert(std::move(control));
  dialog.Insert(std::make_unique<tv::TLabel>(labelBounds, label, p));
  return p;
}

}  // namespace

// The base class is initialised first, so the title is built from listKey before the key is moved
// into listKey_.
ListCharacteristicsDialog::ListCharacteristicsDialog(std::string listKey, std::string fileName,
                                                     const ListCharacteristics& loaded)
    : tv::TDialog(TRect(2, 1, 55, 20), "Caracteristici lista:" + listKey),
      listKey_(std::move(listKey)),
      fileName_(std::move(fileName)) {
  helpCtx = hcListCharacteristics;
  using Items = std::vector<std::string>;
  // The controls carry no offsets of their own: they take their parts of the record in the order
  // of insertion, from here to the signatures.
  InsertLabelled(*this, std::make_unique<tv::TRadioButtons>(TRect(12, 3, 22, 5), Items{" Da", " Nu"}),
                 TRect(12, 2, 22, 3), "~C~ondensat:");
  InsertLabelled(*this, std::make_unique<tv::TRadioButtons>(TRect(12, 6, 27, 8), Items{" 6/inch", " 8/inch"}),
                 TRect(12, 5, 27, 6), "~L~inii:");
  InsertLabelled(*this, std::make_unique<tv::TRadioButtons>(TRect(12, 9, 27, 11), Items{"Portret ", "Landscape"}),
                 TRect(12, 8, 27, 9), "O~r~ientare");
  InsertLabelled(*this, std::make_unique<NumInputLine>(TRect(12, 12, 16, 13), 3, kDecimalsFormat),
                 TRect(1, 12, 11, 13), "~Z~ecimale");
  InsertLabelled(*this, std::make_unique<NumInputLine>(TRect(30, 12, 34, 13), 3, kByteFormat), TRect(19, 12, 29, 13),
                 "~D~ecalat cu");
  InsertLabelled(*this, std::make_unique<NumInputLine>(TRect(12, 13, 49, 14), int32_t(kSettingsTitleMax), kTextFormat),
                 TRect(1, 13, 11, 14), "~T~itlu");
  auto* signatures =
      InsertLabelled(*this, std::make_unique<NumInputLine>(TRect(12, 14, 49, 15), int32_t(kSignaturesMax), kTextFormat),
                     TRect(1, 14, 11, 15), "S~e~mnaturi");
  Insert(std::make_unique<tv::THistory>(TRect(49, 14, 52, 15), signatures, kSignaturesHistory));
  Insert(std::make_unique<tv::TButton>(TRect(27, 2, 52, 4), "C~o~loane", cmEditColumns, tv::bfNormal));
  Insert(std::make_unique<tv::TButton>(TRect(27, 4, 52, 6), "Fara ~f~iltre", cmClearFilters, tv::bfNormal));
  Insert(std::make_unique<tv::TButton>(TRect(27, 6, 52, 8), "~A~leg format coloane", cmLoadColumnFormat,
                                       tv::bfNormal));
  Insert(std::make_unique<tv::TButton>(TRect(27, 8, 52, 10), "~S~alvez format coloane", cmSaveColumnFormat,
                                       tv::bfNormal));
  Insert(std::make_unique<tv::TButton>(TRect(29, 16, 39, 18), "O~K~", tv::cmOK, tv::bfDefault));
  Insert(std::make_unique<tv::TButton>(TRect(39, 16, 49, 18), "Cancel", tv::cmCancel, tv::bfNormal));
  const DataRecord data = ToData(loaded);
  // This must follow the inserts, as the record is spread over the controls present. Its size has
  // to equal the sum of theirs, so a new data control also changes kCharacteristicsDataSize.
  SetData(data);
  SelectNext(false);
}

// Works from what the controls hold now, not from the values loaded, so it can be called while the
// dialog is still open.
ListCharacteristics ListCharacteristicsDialog::Characteristics() {
  DataRecord data{};
  GetData(data);
  ListCharacteristics c;
  c.Condensed = text::DecodeU16(data.data());
  c.LinesPerInch = text::DecodeU16(data.data() + kLinesPerInchAt);
  c.Orientation = data[kOrientationAt];  // one byte in the file
  c.DecimalCount = data[kDecimalsAt];
  c.Offset = data[kOffsetAt];
  // The input lines' records hold texts that fit their fields.
  c.SettingsTitle = text::DecodeFixedStr(data.data() + kTitleAt, kSettingsTitleMax).value_or("");
  // The signatures are edited as one line but kept as pieces, so the line is split here.
  c.SignaturePieces = SplitSignatures(text::DecodeFixedStr(data.data() + kSignaturesAt, kSignaturesMax).value_or(""));
  return c;
}

void ListCharacteristicsDialog::HandleEvent(tv::TEvent& event) {
  // Esc and the close command become cmCancel first, which lets them skip the validity check and
  // the saving below.
  if ((event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEsc) ||
      (event.what == tv::evCommand && event.message.command == tv::cmClose)) {
    event = tv::TEvent::Command(tv::cmCancel);
  }
  if (event.what == tv::evCommand && event.message.command != tv::cmCancel) {
    // The column operations pass this check too, not only OK: a field with bad input holds back
    // every command but Cancel.
    if (!Valid(tv::cmOK)) {
      ClearEvent(event);
      return;
    }
    const uint16_t command = event.message.command;
    // The order matters: a column command is done and consumed here without writing the file,
    // while for cmOK the first test is false and the file is written. If the write fails, the
    // event is cleared and the dialog stays open; if it succeeds, the command goes on to TDialog,
    // which ends the dialog.
    if (RunColumnOperation(command) ||
        (command == tv::cmOK && !ReplaceListFile(fileName_, EncodeListCharacteristics(Characteristics())))) {
      ClearEvent(event);
      return;
    }
  }
  tv::TDialog::HandleEvent(event);
}

// True means only that the command was one of these four, not that the operation changed anything.
bool ListCharacteristicsDialog::RunColumnOperation(uint16_t command) {
  switch (command) {
    case cmEditColumns: EditColumns(listKey_); return true;
    case cmClearFilters: ClearFilters(listKey_); return true;
    case cmLoadColumnFormat: LoadColumnFormat(listKey_); return true;
    case cmSaveColumnFormat: SaveColumnFormat(listKey_); return true;
    default: return false;
  }
}

void EditListCharacteristics(const std::string& listKey) {
  if (!tv::TProgram::deskTop) return;
  const std::string fileName = CharacteristicsFileName(SuiteRoot, listKey);
  CharacteristicsRead read = ReadListCharacteristics(fileName);
  // A file of the wrong size still opens the dialog, after a warning; any other failure returns
  // before it, so OK cannot replace a file that could not be read.
  switch (read.status.code) {
    case ListFileStatus::kOk: break;
    case ListFileStatus::kWrongSize:
      MessageBox(read.status.message + "\r(mai scurt decit o inregistrare).\rValorile pornesc de la zero.",
                 mfWarning | mfOKButton);
      // Drops whatever the failed read left behind, so that no partial values reach the controls.
      read.characteristics = {};
      break;
    default: MessageBox(read.status.message, mfError | mfOKButton); return;
  }
  auto dialog = tv::TProgram::application->ValidView(
      std::make_unique<ListCharacteristicsDialog>(listKey, fileName, read.characteristics));
  // The result is not needed, since OK has already written the file by the time this returns. The
  // dialog stays owned here and is destroyed on leaving the function.
  if (dialog) tv::TProgram::deskTop->ExecView(dialog.get());
}

}  // namespace brolaj
