/*
 * Lets the user edit the title and firms of a chosen set file and writes it back. The chooser
 * fills CurrentSet, ReadSetFile loads CurrentFirmTable, the dialog works on both, and the table is
 * then encoded over the file, so the steps depend on this order.
 */
#include "balance/describe_set.h"

#include <memory>

#include "balance/choose_set_file.h"
#include "balance/consolidation_set.h"
#include "balance/set_dialog.h"
#include "data/file_access.h"
#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "ui/message_box.h"

namespace brolaj {

void DescribeSet() {
  if (!ChooseSetFile() || !AcceptSetExtension(kDescribeExtensionRefusal)) return;
  const std::string& fileName = CurrentSet.fileName;
  const SetFileRead read = ReadSetFile(fileName, SetReadForm::kDescribe, CurrentFirmTable);
  // A missing file passes this test and is created by the write below.
  if (read.status == SetFileStatus::kUnreadable || read.status == SetFileStatus::kDamaged) {
    MessageBox("Fisierul de brolare " + fileName + "\r" + read.Problem() + ".\rNu a fost modificat.",
               mfError | mfOKButton);
    return;
  }
  auto dialog = tv::TProgram::application->ValidView(std::make_unique<SetDialog>(CurrentSet.name, CurrentFirmTable));
  if (dialog) tv::TProgram::deskTop->ExecView(dialog.get());

  // Gaps must be closed before encoding, because the table is written as it stands.
  CurrentFirmTable.CloseGaps();
  if (const uint16_t e = WriteWholeFile(fileName, EncodeSetFile(CurrentFirmTable)); e != dos::kOk) {
    const char* kept =
        read.status == SetFileStatus::kMissing ? "Fisierul nu a fost creat." : "Fisierul vechi a ramas neschimbat.";
    MessageBox("Nu pot scrie fisierul de brolare " + fileName + " (eroare DOS " + std::to_string(e) + ").\r" + kept,
               mfError | mfOKButton);
  }
}

}  // namespace brolaj
