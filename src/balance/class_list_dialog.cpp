/*
 * Edits the class lists through a flat record of length-prefixed fields, one per class. The
 * command loads the file into ClassAnalyticList before it builds the dialog, because the
 * constructor fills the input lines from there. Accepting copies the lines back into the same
 * lists and then saves them, so the edit takes effect in memory first.
 */
#include "balance/class_list_dialog.h"

#include <memory>
#include <vector>

#include "balance/class_lists.h"
#include "platform/tv/desktop.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "ui/message_box.h"
#include "ui/num_input_line.h"

namespace brolaj {
namespace {

const tv::TRect kBounds(2, 1, 78, 20);
constexpr uint16_t kClassListsHelp = 1155;
constexpr int32_t kLineLeft = 17, kLineWidth = 52, kLabelLeft = 2;

std::string CutClassesText(const std::vector<int>& classes) {
  std::string text;
  for (int c : classes) text += (text.empty() ? "" : ", ") + std::to_string(c);
  return text;
}

// What the module tells about a "Sintetic.dat" it could not take as it is. A missing file
// says nothing: the lists in use stand.
void ReportRead(const ClassListsRead& read) {
  const std::string file = ClassListsFileName();
  switch (read.status) {
    case ClassListsRead::Status::kRead:
      if (!read.cutClasses.empty())
        MessageBox("In " + file + " clasa " + CutClassesText(read.cutClasses) +
                       " are peste 255 de caractere.\rS-au pastrat primele 255.",
                   mfWarning | mfOKButton);
      break;
    case ClassListsRead::Status::kMissing: break;
    case ClassListsRead::Status::kUnreadable:
      // An error of kOk means the wait succeeded but reading the file then failed, so the user has
      // not been told yet.
      if (read.error == dos::kOk)
        MessageBox("Fisierul " + file + " nu poate fi citit.\rRaman listele de pana acum.", mfError | mfOKButton);
      break;  // a file held by another station has been reported by the wait
    case ClassListsRead::Status::kNotText:
      MessageBox("Fisierul " + file + " nu este un fisier text.\rRaman listele de pana acum.", mfError | mfOKButton);
      break;
  }
}

}  // namespace

ClassListDialog::ClassListDialog() : RecordDialog(kBounds, "Sintetice cu analitice obligatorii in balanta") {
  helpCtx = kClassListsHelp;
  for (int i = 1; i <= kAccountClasses; ++i) {
    const int32_t row = 2 * i;
    // The record code counts on class i being field i - 1, so the lines are inserted in class
    // order.
    auto* line = Insert(std::make_unique<NumInputLine>(tv::TRect(kLineLeft, row, kLineLeft + kLineWidth, row + 1),
                                                       int32_t(kClassListMax), kTextFormat));
    Insert(std::make_unique<tv::TLabel>(tv::TRect(kLabelLeft, row, kLineLeft, row + 1),
                                        "CLASA ~" + std::to_string(i) + "~", line));
  }
  InsertOkCancel();
  std::vector<uint8_t> record(DataSize(), 0);
  for (size_t i = 0; i < ClassAnalyticList.size(); ++i) {
    const std::string& list = ClassAnalyticList[i];
    // Each field takes 256 bytes, a length byte and room for 255 characters: the list of class 3
    // starts at byte 512.
    uint8_t* field = record.data() + i * (kClassListMax + 1);
    // The length must fit one byte, which the loader's cut at 255 keeps; 256 would be stored as 0.
    field[0] = uint8_t(list.size());
    std::copy(list.begin(), list.end(), field + 1);
  }
  SetData(record);
  SelectNext(false);
}

void ClassListDialog::Accept() {
  std::vector<uint8_t> record(DataSize(), 0);
  GetData(record);
  for (size_t i = 0; i < ClassAnalyticList.size(); ++i) {
    const uint8_t* field = record.data() + i * (kClassListMax + 1);
    // Only the counted characters are taken, so an emptied line clears its class's list.
    ClassAnalyticList[i].assign(reinterpret_cast<const char*>(field) + 1, field[0]);
  }
  // The lists have already changed here: after a failed save the new ones stay in use while the
  // file keeps the old.
  if (const dos::DosError e = SaveClassLists(); e != dos::kOk)
    MessageBox("Nu pot scrie " + ClassListsFileName() + " (eroare DOS " + std::to_string(e) +
                   ").\rFisierul a ramas cel vechi.",
               mfError | mfOKButton);
}

void RunClassLists() {
  // Without a desktop the command ends before the lists are reloaded.
  if (!tv::TProgram::deskTop) return;
  ReportRead(LoadClassLists());
  auto dialog = tv::TProgram::application->ValidView(std::make_unique<ClassListDialog>());
  if (dialog) tv::TProgram::deskTop->ExecView(dialog.get());
}

}  // namespace brolaj
