// SetDialog: the describe command's dialog, one row for the set's title and one for each of
// its ten firms, each a path line (75 characters) and a check box. Its data record is the
// FirmTable, 858 bytes: the controls stand in the order entry 0 path, entry 0 flag, entry 1
// path, ..., so their records are the 11 FirmEntry records in file order. Alt+N reaches the
// title, Alt+0 to Alt+9 firms 1 to 10. Under the rows it says which firms move up to close a
// row left empty, and "O~K~" warns of each firm whose directory or balance file is missing.
#pragma once

#include <string>
#include <vector>

#include "balance/consolidation_set.h"
#include "platform/tv/static_text.h"
#include "tools/record_dialog.h"

namespace brolaj {

// The note on the firms that move up when the set is written without gaps: "firma de pe
// randul 4 trece pe randul 3" for one, both lists of rows for more; empty when none moves.
std::string FirmMovesNote(const FirmTable& table);

// For each firm of `table` whose directory does not exist (or is no directory) or holds no
// balance file to read, a line naming its row, its path and what is missing.
std::vector<std::string> MissingFirmData(const FirmTable& table);

class SetDialog : public RecordDialog {
 public:
  // Titled with the set's name (directory and base name); filled from `table`, which "O~K~"
  // overwrites with the dialog's 858 bytes and "Cancel" leaves as it is.
  SetDialog(const std::string& setName, FirmTable& table);

  // The dialog's handling, then the note on the firms that move follows what was typed.
  void HandleEvent(tv::TEvent& event) override;

 private:
  void Accept() override;
  // The rows as the dialog holds them now.
  FirmTable Shown();
  void UpdateMovesNote();

  FirmTable& table_;
  tv::TStaticText* movesNote_ = nullptr;
};

}  // namespace brolaj
