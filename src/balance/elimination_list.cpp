/*
 * Builds the setup a consolidation worksheet is printed with, from a column file and a
 * characteristics file under the suite's directory. Loading and configuring use the same test for
 * an absent file and the same built-in values, so what prints with no files present matches what
 * configuring writes out. A file that exists but cannot be read gets no built-in substitute.
 */
#include "balance/elimination_list.h"

#include "data/file_access.h"
#include "platform/dos/dos_error.h"
#include "print/characteristics_dialog.h"
#include "print/column_file.h"
#include "state/module_state.h"
#include "tools/number_format.h"
#include "ui/message_box.h"

namespace brolaj {

namespace {

// Both header lines start with byte B3, the CP437 vertical bar, so the column rule is there even
// when a header text is empty.
ColumnRecord Column(const char* type, uint8_t width, uint8_t kind, const std::string& header1,
                    const std::string& header2) {
  ColumnRecord c;
  c.DataType = type;
  c.ColumnWidth = width;
  c.TotalKind = kind;
  c.Header[0] = "\xB3" + header1;
  c.Header[1] = "\xB3" + header2;
  return c;
}

// Only the two "not found" codes count as missing. Another error, such as a denied access, returns
// false, so callers neither replace nor overwrite a file that may exist.
bool Missing(const std::string& fileName) {
  const dos::DosError e = WaitFileAccess(fileName);
  return e == dos::kFileNotFound || e == dos::kPathNotFound;
}

}  // namespace

std::vector<ColumnRecord> DefaultEliminationColumns() {
  std::vector<ColumnRecord> columns = {Column("s", 14, tkTotalLabel, "Simbol", "cont"),
                                       Column("s", 30, tkNoTotal, "Denumirea contului", "")};
  // Three headings with a debit and a credit column each add six records to the two above, giving
  // the eight of kEliminationColumns. Credits are first marked tkTotalMarked; the last one is
  // reset below.
  for (const char* heading : {"Sold consolidat", "Eliminari", "Sold dupa elim."}) {
    columns.push_back(Column("e", 15, tkTotal, heading, "debit"));
    columns.push_back(Column("e", 15, tkTotalMarked, heading, "credit"));
  }
  columns.back().TotalKind = tkTotal;
  return columns;
}

ListCharacteristics DefaultEliminationCharacteristics() {
  ListCharacteristics page;
  page.Orientation = 1;  // landscape
  page.DecimalCount = 2;
  page.SettingsTitle = "FOAIE DE CONSOLIDARE: ELIMINARI IN GRUP";
  return page;
}

ListSetup LoadEliminationListSetup(const std::string& suiteRoot) {
  ListSetup setup;
  LoadNumberFormat();
  setup.ThousandsDelimiters = ThousandsDelimiters;
  setup.Frames = LoadFrameSet(suiteRoot + "CONFIG.LST\\Grafica.dat");
  setup.PrinterCodes = PrinterCodes;

  setup.ColumnFile = ColumnFileName(suiteRoot, kEliminationListKey);
  if (Missing(setup.ColumnFile)) {
    setup.ColumnsRead = true;
    setup.Columns = DefaultEliminationColumns();
  } else if (ColumnFileRead columns = ReadColumnFile(setup.ColumnFile); columns.status.ok()) {
    setup.ColumnsRead = true;
    setup.Columns = std::move(columns.records);
  } else {
    MessageBox(columns.status.message, mfError | mfOKButton);
  }

  setup.SettingsFile = CharacteristicsFileName(suiteRoot, kEliminationListKey);
  if (Missing(setup.SettingsFile)) {
    setup.Page = DefaultEliminationCharacteristics();
  } else if (CharacteristicsRead page = ReadListCharacteristics(setup.SettingsFile); page.status.ok()) {
    setup.Page = std::move(page.characteristics);
  } else if (setup.ColumnsRead) {
    // Reached only with the columns in hand, so a setup whose column file was already reported
    // does not bring up a second message.
    MessageBox(page.status.message, mfError | mfOKButton);
  }
  return setup;
}

void ConfigureEliminationList() {
  const std::pair<std::string, std::string> files[] = {
      {CharacteristicsFileName(SuiteRoot, kEliminationListKey),
       EncodeListCharacteristics(DefaultEliminationCharacteristics())},
      {ColumnFileName(SuiteRoot, kEliminationListKey), EncodeColumnFile(DefaultEliminationColumns())},
  };
  for (const auto& [fileName, bytes] : files) {
    // An existing file is skipped, which keeps the user's own edits. A failed write returns before
    // the dialog opens, though a file written earlier in the loop stays.
    if (!Missing(fileName)) continue;
    if (const dos::DosError e = WriteWholeFile(fileName, bytes); e != dos::kOk) {
      MessageBox("Nu pot scrie fisierul listei:\r\x03" + fileName + " (eroare DOS " + std::to_string(e) + ")",
                 mfError | mfOKButton);
      return;
    }
  }
  EditListCharacteristics(kEliminationListKey);
}

}  // namespace brolaj
