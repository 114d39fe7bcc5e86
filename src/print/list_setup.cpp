/*
 * Gathers a list's outside inputs into one ListSetup. A failed read does not end the load:
 * ColumnsRead and Page tell the caller what is usable.
 */
#include "print/list_setup.h"

#include "print/column_file.h"
#include "tools/number_format.h"
#include "ui/message_box.h"

namespace brolaj {

ListSetup LoadListSetup(const std::string& suiteRoot, const std::string& listKey) {
  ListSetup setup;
  // Comes first, so that the flag copied next is the re-read one.
  LoadNumberFormat();
  setup.ThousandsDelimiters = ThousandsDelimiters;
  setup.Frames = LoadFrameSet(suiteRoot + "CONFIG.LST\\Grafica.dat");
  setup.PrinterCodes = PrinterCodes;

  setup.ColumnFile = ColumnFileName(suiteRoot, listKey);
  ColumnFileRead columns = ReadColumnFile(setup.ColumnFile);
  if (columns.status.ok()) {
    setup.ColumnsRead = true;
    setup.Columns = std::move(columns.records);
  } else {
    MessageBox(columns.status.message, mfError | mfOKButton);
  }

  setup.SettingsFile = CharacteristicsFileName(suiteRoot, listKey);
  CharacteristicsRead page = ReadListCharacteristics(setup.SettingsFile);
  if (page.status.ok()) {
    setup.Page = std::move(page.characteristics);
  } else if (setup.ColumnsRead) {
    // Said only when the columns were read, so one list never brings up two messages.
    MessageBox(page.status.message, mfError | mfOKButton);
  }
  return setup;
}

}  // namespace brolaj
