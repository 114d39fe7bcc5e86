// ShowTextFile opens a report window on a list file and puts it on the desktop: the balance
// with the header rows and fixed columns that its list recorded, any other text file with
// none. ShowChosenTextFile lets the user pick a ".txt" file and shows it.
//
//   ShowTextFile(ReportWindowHint, "Balanta.txt", ReportFixedRows, ReportFixedColumns);
#pragma once

#include <cstdint>
#include <string>

namespace brolaj {

// Does nothing when the file cannot be opened. The window's status-line hint is `hintText`
// (none when empty). Beeps once when done. The window put on the desktop, or none.
class ReportWindow;
ReportWindow* ShowTextFile(const std::string& hintText, const std::string& fileName, int32_t headerRows,
                           int32_t fixedColumns);

// The file chooser on "*.txt" titled "Fisier la DISPLAY"; the file chosen is shown with its
// name as the hint and no fixed rows or columns.
void ShowChosenTextFile();

}  // namespace brolaj
