// ColumnDialog: the column file of a configurable list edited column by column ("C~o~loane"
// of the characteristics dialog): five header lines, width, kind of total, printed or not,
// and the filter, with the filter conditions the column's type allows beside it. "~U~rmat"
// and "~P~rec" store the column and step to the next or the previous one; "O~K~" stores it.
// "O~K~" and "Cancel" close only while the table of printed columns stays narrower than 255
// characters, so that every list line fits a DOS text line, unless storing a column failed.
//
// Every store reads the file afresh, changes that column's bytes (its DataType never) and
// rewrites the file whole through a temporary file.
//
// Dialog data record, 436 bytes: Header[1..5] (5 x 76), ColumnWidth (1), TotalKind (2, a
// radio value whose low byte is stored), Active (2), Filter (51).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tv/dialog.h"
#include "print/column_record.h"

namespace tv {
class TStaticText;
}

namespace brolaj {

constexpr uint16_t cmNextColumn = 1028;      // "~U~rmat"
constexpr uint16_t cmPreviousColumn = 1029;  // "~P~rec"

constexpr size_t kColumnDataSize = kHeaderLines * (1 + kHeaderMax) + 1 + 2 + 2 + (1 + kFilterMax);
static_assert(kColumnDataSize == 436);
// A table this wide no longer fits a DOS text line.
constexpr int64_t kTableWidthLimit = 255;

// The filter conditions shown beside a text column and beside the others.
extern const char* const kTextFilterHelp;
extern const char* const kNumberFilterHelp;

// 1 + the sum of (ColumnWidth + 1) over the printed columns of a column file's bytes.
int64_t TableWidth(std::string_view columnFile);

class ColumnDialog : public tv::TDialog {
 public:
  // `columnFile` is the file's bytes as just read and checked; the dialog starts on its first
  // column.
  ColumnDialog(const std::string& listKey, std::string fileName, std::string_view columnFile);

  void HandleEvent(tv::TEvent& event) override;

  size_t CurrentColumn() const { return current_; }  // from 0

 private:
  // The file read afresh, every column decoding and as many as at the start; none once a
  // failure was said.
  std::optional<std::string> ReadColumns();
  // Shows column `current_` of `columnFile`.
  void LoadCurrent(std::string_view columnFile);
  // Writes the dialog's values into column `current_` of the file read afresh; `columnFile`
  // takes the bytes written. False once a failure was said.
  bool StoreCurrent(std::string& columnFile);
  // The width check of "O~K~" and "Cancel" on `columnFile`; true when the dialog may close.
  bool WidthAllowsClosing(uint16_t command, std::string_view columnFile);

  std::string fileName_;
  size_t current_ = 0;
  size_t count_;
  bool storeFailed_ = false;  // the last store failed: Cancel may leave whatever the width
  tv::TStaticText* filterHelp_ = nullptr;
};

// The command of "C~o~loane": the column dialog of `listKey`'s column file under SuiteRoot,
// run modally on the desktop. A file that cannot be opened says "Nu exista fisierul \r" +
// key, one of a wrong size "Format incorect al fisierului \r" + key; a read error or a
// damaged column is said naming the file; the dialog then does not open.
void EditColumns(const std::string& listKey);

}  // namespace brolaj
