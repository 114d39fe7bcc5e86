// The class-lists command: the dialog "Sintetice cu analitice obligatorii in balanta" with a
// line of up to 255 characters for each account class 1 to 7 (Alt+1 to Alt+7), filled from
// "Sintetic.dat"; "O~K~" takes the lines into ClassAnalyticList and saves the file.
#pragma once

#include "tools/record_dialog.h"

namespace brolaj {

class ClassListDialog : public RecordDialog {
 public:
  // Filled from ClassAnalyticList.
  ClassListDialog();

 private:
  void Accept() override;
};

// The command (cmClassLists): reads the lists (telling what was wrong with the file, if
// anything), runs the dialog, saves on "O~K~" and says so when the save failed.
void RunClassLists();

}  // namespace brolaj
