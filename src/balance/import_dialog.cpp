/*
 * Lets the user edit the list of import files and stores it again. RunImportList loads the file
 * into the global ImportList, runs an ImportDialog that works on that same block, and then encodes
 * the block back to disk. A file that cannot be read or is damaged ends the command before the
 * dialog, so the write at the end cannot replace it.
 */
#include "balance/import_dialog.h"

#include <memory>

#include "data/file_access.h"
#include "platform/tv/desktop.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "tools/path_input_line.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

const tv::TRect kBounds(2, 1, 78, 20);
constexpr int32_t kLineLeft = 14, kLineWidth = 40, kLabelWidth = 10;

}  // namespace

ImportDialog::ImportDialog(ImportListBlock& list) : RecordDialog(kBounds, "ALEGERE INTRUSI"), list_(list) {
  // Entry k stands on row k + 1 and has the hot key k - 1, so the ten lines fill rows 2 to 11 with
  // the digits 0 to 9.
  for (int k = 1; k <= kImportEntries; ++k) {
    const int32_t row = k + 1;
    auto* line = Insert(std::make_unique<PathInputLine>(tv::TRect(kLineLeft, row, kLineLeft + kLineWidth, row + 1),
                                                        int32_t(kImportNameMax)));
    Insert(std::make_unique<tv::TLabel>(tv::TRect(kLineLeft - kLabelWidth, row, kLineLeft, row + 1),
                                        "~" + std::to_string(k - 1) + "~ Fisier:", line));
  }
  InsertOkCancel();
  // The data can be set only after the ten lines are inserted, since they are what receives the
  // 51-byte entries.
  SetData(list_);
  SelectNext(false);
}

void ImportDialog::Accept() { GetData(list_); }

void RunImportList() {
  if (!tv::TProgram::deskTop) return;
  const ImportListRead read = ReadImportList(kImportListFile, ImportList);
  switch (read.status) {
    case ImportListRead::Status::kRead:
    // A missing file is no error: the dialog starts with an empty list and the write below creates
    // the file.
    case ImportListRead::Status::kMissing: break;
    case ImportListRead::Status::kUnreadable:
      MessageBox(std::string("Fisierul ") + kImportListFile + " nu poate fi citit (eroare DOS " +
                     std::to_string(read.error) + ").",
                 mfError | mfOKButton);
      return;
    case ImportListRead::Status::kDamaged:
      MessageBox(std::string("Fisierul ") + kImportListFile + " " + read.problem + ".\rNu a fost modificat.",
                 mfError | mfOKButton);
      return;
  }
  if (auto dialog = tv::TProgram::application->ValidView(std::make_unique<ImportDialog>(ImportList))) {
    tv::TProgram::deskTop->ExecView(dialog.get());
  }
  // Runs whatever way the dialog ended. Encoding drops empty entries, so names in entries 0 and 2
  // become the file's first two lines.
  if (const uint16_t e = WriteWholeFile(kImportListFile, EncodeImportList(ImportList)); e != dos::kOk) {
    MessageBox(std::string("Nu pot scrie ") + kImportListFile + " (eroare DOS " + std::to_string(e) +
                   ").\rFisierul a ramas cel vechi.",
               mfError | mfOKButton);
  }
}

}  // namespace brolaj
