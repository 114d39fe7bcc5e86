/*
 * Edits a column file one record at a time, moving bytes between the file's records and a flat
 * dialog record whose layout follows the order of the controls. The constructor shows the first
 * column; after that HandleEvent drives everything, storing the current column before it steps or
 * closes with "O~K~". The file's bytes are not kept between commands: each store starts from a
 * fresh read, and only the column index, the column count and the outcome of the last store
 * persist. TableWidth decides whether the dialog may close.
 */
#include "print/column_dialog.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/text/coding.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/desktop.h"
#include "platform/tv/history.h"
#include "platform/tv/keys.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"
#include "print/column_file.h"
#include "print/list_file_update.h"
#include "state/module_state.h"
#include "ui/message_box.h"
#include "ui/num_input_line.h"

namespace brolaj {

const char* const kTextFilterHelp =
    "Conditii posibile in filtru:\r\r$CEVA : coloana CONTINE sirul CEVA;\r\r CEVA..ALTCEVA : ESTE in "
    "interval\r#CEVA..ALTCEVA : NU ESTE in interval";
const char* const kNumberFilterHelp =
    "Conditii posibile in filtru:\r\r=UnNr : EGALA cu UnNr;\r#UnNr : DIFERITA de UnNr;\r>UnNr : M.MARE decit "
    "UnNr;\r<UnNr : M.MICA decit UnNr;\r UnNr..AltNr : ESTE in interval\r#UnNr..AltNr : NU ESTE in interval";

namespace {

using tv::TRect;

constexpr uint16_t kFilterHistory = 1000;

// Offsets in the dialog's data record; its headers lie as in the column record.
constexpr size_t kHeadersSize = kHeaderLines * (1 + kHeaderMax);
// With 5 x 76 = 380 header bytes, width lies at 380, kind of total at 381, active at 383 and
// filter at 385; the filter's 51 bytes end the record at 436.
constexpr size_t kWidthData = kHeadersSize, kTotalKindData = kWidthData + 1, kActiveData = kTotalKindData + 2,
                 kFilterData = kActiveData + 2;
static_assert(kFilterData + 1 + kFilterMax == kColumnDataSize);

using DataRecord = std::array<uint8_t, kColumnDataSize>;

uint8_t* Record(std::string& columnFile, size_t index) {
  return reinterpret_cast<uint8_t*>(columnFile.data()) + index * kColumnRecordSize;
}
const uint8_t* Record(std::string_view columnFile, size_t index) {
  return reinterpret_cast<const uint8_t*>(columnFile.data()) + index * kColumnRecordSize;
}

// The column's DataType begins with "s".
bool IsTextColumn(const uint8_t* record) { return record[kDataTypeAt] > 0 && record[kDataTypeAt + 1] == 's'; }

// The control goes in before its label because the label links to it by pointer. The dialog takes
// ownership, so the returned pointer is only borrowed.
template <typename V>
V* InsertLabelled(tv::TDialog& dialog, std::unique_ptr<V> control, const TRect& labelBounds, std::string label) {
  V* p = dialog.Insert(std::move(control));
  dialog.Insert(std::make_unique<tv::TLabel>(labelBounds, std::move(label), p));
  return p;
}

}  // namespace

// Printed columns of widths 10 and 5 give 1 + 11 + 6 = 18; a hidden column adds nothing.
int64_t TableWidth(std::string_view columnFile) {
  int64_t width = 1;
  for (size_t i = 0; i < columnFile.size() / kColumnRecordSize; ++i) {
    const uint8_t* record = Record(columnFile, i);
    if (text::DecodeU16(record + kActiveAt) == 0) width += record[kColumnWidthAt] + 1;
  }
  return width;
}

ColumnDialog::ColumnDialog(const std::string& listKey, std::string fileName, std::string_view columnFile)
    : tv::TDialog(TRect(2, 1, 72, 22), "Configurare tabel:" + listKey),
      fileName_(std::move(fileName)),
      count_(columnFile.size() / kColumnRecordSize) {
  using Items = std::vector<std::string>;
  // The order of insertion from here to the filter is the order of the fields in the data record,
  // so moving a control means moving its offset too.
  for (int32_t line = 1; line <= int32_t(kHeaderLines); ++line) {
    const int32_t y = line + 1;
    InsertLabelled(*this, std::make_unique<NumInputLine>(TRect(9, y, 41, y + 1), int32_t(kHeaderMax), kTextFormat),
                   TRect(2, y, 8, y + 1), "Cap ~" + std::to_string(line) + "~");
  }
  InsertLabelled(*this, std::make_unique<NumInputLine>(TRect(16, 7, 20, 8), 3, kByteFormat), TRect(6, 7, 15, 8),
                 "~L~atime");
  // The position of each item is the value stored: "fara total" is 0 and "fara tot, marcata" is 4,
  // as in TotalKind. Likewise " Da" below is 0, a printed column.
  InsertLabelled(*this,
                 std::make_unique<tv::TRadioButtons>(
                     TRect(2, 9, 25, 14),
                     Items{"fara total", "cu total", "coloana denum tot", "cu tot, marcata", "fara tot, marcata"}),
                 TRect(2, 8, 25, 9), "~T~ip total coloana");
  InsertLabelled(*this, std::make_unique<tv::TRadioButtons>(TRect(2, 15, 12, 17), Items{" Da", " Nu"}),
                 TRect(2, 14, 12, 15), "~A~ctiv:");
  auto* filter =
      InsertLabelled(*this, std::make_unique<NumInputLine>(TRect(34, 16, 56, 17), int32_t(kFilterMax), kTextFormat),
                     TRect(24, 16, 33, 17), "~F~iltru");
  Insert(std::make_unique<tv::THistory>(TRect(56, 16, 59, 17), filter, kFilterHistory));
  filterHelp_ = Insert(std::make_unique<tv::TStaticText>(TRect(33, 8, 68, 16), ""));
  Insert(std::make_unique<tv::TButton>(TRect(2, 18, 12, 20), "~U~rmat", cmNextColumn, tv::bfNormal));
  Insert(std::make_unique<tv::TButton>(TRect(12, 18, 22, 20), "~P~rec", cmPreviousColumn, tv::bfNormal));
  Insert(std::make_unique<tv::TButton>(TRect(22, 18, 32, 20), "O~K~", tv::cmOK, tv::bfDefault));
  Insert(std::make_unique<tv::TButton>(TRect(32, 18, 42, 20), "Cancel", tv::cmCancel, tv::bfNormal));
  // Has to follow the insertions, since it fills the controls and sets the text of filterHelp_.
  LoadCurrent(columnFile);
  SelectNext(false);
}

// Insisting on the original count keeps current_ a valid index into the bytes just read, even if
// the file was replaced while the dialog was open.
std::optional<std::string> ColumnDialog::ReadColumns() {
  std::optional<std::string> columnFile = ReadColumnsToChange(fileName_, {});
  if (columnFile && columnFile->size() / kColumnRecordSize != count_) {
    MessageBox("Fisierul \r" + fileName_ + "\rare acum " + std::to_string(columnFile->size() / kColumnRecordSize) +
                   " coloane in loc de " + std::to_string(count_) + ".",
               mfError | mfOKButton);
    return std::nullopt;
  }
  return columnFile;
}

void ColumnDialog::LoadCurrent(std::string_view columnFile) {
  const uint8_t* record = Record(columnFile, current_);
  DataRecord data{};
  std::copy_n(record + kHeaderAt, kHeadersSize, data.begin());
  data[kWidthData] = record[kColumnWidthAt];
  // The file keeps the kind of total in one byte but the radio buttons exchange 16 bits, so it is
  // widened here and narrowed again in StoreCurrent.
  text::EncodeU16(data.data() + kTotalKindData, record[kTotalKindAt]);
  std::copy_n(record + kActiveAt, 2, data.begin() + kActiveData);
  std::copy_n(record + kFilterAt, 1 + kFilterMax, data.begin() + kFilterData);
  SetData(data);
  filterHelp_->SetText(IsTextColumn(record) ? kTextFilterHelp : kNumberFilterHelp);
}

bool ColumnDialog::StoreCurrent(std::string& columnFile) {
  std::optional<std::string> read = ReadColumns();
  // Set before the first way out, so that a failed read and a failed write both leave it true;
  // only a completed write clears it.
  storeFailed_ = true;
  if (!read) return false;
  DataRecord data{};
  GetData(data);
  uint8_t* record = Record(*read, current_);
  std::copy_n(data.begin(), kHeadersSize, record + kHeaderAt);
  record[kColumnWidthAt] = data[kWidthData];
  record[kTotalKindAt] = data[kTotalKindData];  // the radio value's low byte
  std::copy_n(data.begin() + kActiveData, 2, record + kActiveAt);
  std::copy_n(data.begin() + kFilterData, 1 + kFilterMax, record + kFilterAt);
  if (!ReplaceListFile(fileName_, *read)) return false;
  storeFailed_ = false;
  // The caller's bytes change only after the write succeeded, so they always match what the file
  // then holds.
  columnFile = std::move(*read);
  return true;
}

// A width of 254 passes; 255 is refused and reported as 255 - 254 = 1 column too many. The refusal
// yields only to Cancel after a failed store, because a user who cannot store could not narrow the
// table either and would be stuck in the dialog.
bool ColumnDialog::WidthAllowsClosing(uint16_t command, std::string_view columnFile) {
  const int64_t width = TableWidth(columnFile);
  if (width < kTableWidthLimit) {
    MessageBox("\x03Lungimea total\x86 a coloanelor:\r\x03<" + std::to_string(width) + ">", mfInformation | mfOKButton);
    return true;
  }
  // The literal is split after \x03 because the letters "de" are hexadecimal digits and would
  // otherwise be read as part of the escape.
  MessageBox("\x03Lungimea total\x86 a coloanelor\r\x03" "dep\x86seste cu " + std::to_string(width - 254) +
                 " coloane\r\x03lungimea admis\x86..",
             mfError | mfOKButton);
  return command == tv::cmCancel && storeFailed_;
}

void ColumnDialog::HandleEvent(tv::TEvent& event) {
  // Esc and the close command become Cancel so that they pass the same width check instead of
  // going round it.
  if ((event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEsc) ||
      (event.what == tv::evCommand && event.message.command == tv::cmClose)) {
    event = tv::TEvent::Command(tv::cmCancel);
  }
  if (event.what != tv::evCommand) {
    tv::TDialog::HandleEvent(event);
    return;
  }
  const uint16_t command = event.message.command;
  std::string columnFile;
  // Cancel skips validation and storing, so an invalid entry cannot hold the user here. For the
  // storing commands a failure drops the event, and the dialog keeps its column and the typed
  // values.
  if (command != tv::cmCancel) {
    const bool stores = command == tv::cmOK || command == cmNextColumn || command == cmPreviousColumn;
    if (!Valid(tv::cmOK) || (stores && !StoreCurrent(columnFile))) {
      ClearEvent(event);
      return;
    }
  }
  switch (command) {
    case cmNextColumn:
      // On the last column the index stays put, and the column just stored is shown again.
      if (current_ + 1 < count_) ++current_;
      LoadCurrent(columnFile);
      ClearEvent(event);
      return;
    case cmPreviousColumn:
      if (current_ == 0) {
        MessageBox("Prima inregistrare !", mfError | mfOKButton);
      } else {
        --current_;
        LoadCurrent(columnFile);
      }
      ClearEvent(event);
      return;
    // The column is already in the file at this point; a refusal for width keeps the dialog open
    // but does not undo the store.
    case tv::cmOK:
      if (!WidthAllowsClosing(command, columnFile)) {
        ClearEvent(event);
        return;
      }
      break;
    // Nothing was stored for this command, so columnFile is still empty and the width comes from a
    // fresh read. Columns stored by earlier steps stay changed.
    case tv::cmCancel:
      // A file that cannot be read any more has been reported; the dialog may close then.
      if (const auto read = ReadColumns(); read && !WidthAllowsClosing(command, *read)) {
        ClearEvent(event);
        return;
      }
      break;
    default: break;
  }
  tv::TDialog::HandleEvent(event);
}

void EditColumns(const std::string& listKey) {
  if (!tv::TProgram::deskTop) return;
  const std::string fileName = ColumnFileName(SuiteRoot, listKey);
  const std::optional<std::string> columnFile = ReadColumnsToChange(
      fileName, {"Nu exista fisierul \r" + listKey, "Format incorect al fisierului \r" + listKey});
  if (!columnFile) return;
  auto dialog =
      tv::TProgram::application->ValidView(std::make_unique<ColumnDialog>(listKey, fileName, *columnFile));
  // The dialog is null when ValidView rejects it, and then nothing is run.
  if (dialog) tv::TProgram::deskTop->ExecView(dialog.get());
}

}  // namespace brolaj
