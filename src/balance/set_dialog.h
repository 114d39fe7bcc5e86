// SetDialog: the describe command's dialog, one row for the set's title and one for each of
// its ten firms, each a path line (75 characters) and a check box. Its data record is the
// FirmTable, 858 bytes: the controls stand in the order entry 0 path, entry 0 flag, entry 1
// path, ..., so their records are the 11 FirmEntry records in file order. Alt+N reaches the
// title, Alt+0 to Alt+9 firms 1 to 10.
#pragma once

#include <string>

#include "balance/consolidation_set.h"
#include "tools/record_dialog.h"

namespace brolaj {

class SetDialog : public RecordDialog {
 public:
  // Titled with the set's name (directory and base name); filled from `table`, which "O~K~"
  // overwrites with the dialog's 858 bytes and "Cancel" leaves as it is.
  SetDialog(const std::string& setName, FirmTable& table);

 private:
  void Accept() override;

  FirmTable& table_;
};

}  // namespace brolaj
