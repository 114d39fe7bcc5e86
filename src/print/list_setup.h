// What a list takes from outside before it writes a line: its column records, its
// characteristics, the frame characters, the printer codes and the number format. The list
// engine works from this setup; LoadListSetup reads it from the suite's files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "print/column_record.h"
#include "print/frame_set.h"
#include "print/list_characteristics.h"
#include "print/printer_codes.h"

namespace brolaj {

struct ListSetup {
  std::string ColumnFile;    // the names the list's messages give
  std::string SettingsFile;
  bool ColumnsRead = false;  // false: the column file was missing or bad (already said)
  std::vector<ColumnRecord> Columns;
  std::optional<ListCharacteristics> Page;  // none: no usable characteristics file (already said)
  FrameSet Frames;
  PrinterCodeTable PrinterCodes = BuiltInPrinterCodes();
  bool ThousandsDelimiters = false;
};

// The setup of the list `listKey` under `suiteRoot`: the number format re-read from
// "Virgula.dat", the frames of "CONFIG.LST\Grafica.dat", the column records of
// "CONFIG.LST\Col" + key + ".dat" and the characteristics of "CONFIG.LST\Con" + key + ".dat",
// with the printer codes in use. A column or characteristics file that cannot be read is
// reported here with its message.
ListSetup LoadListSetup(const std::string& suiteRoot, const std::string& listKey);

}  // namespace brolaj
