// RecordDialog: a dialog that edits a record of the module (a set, the class lists, the
// import list). Esc and the close icon cancel; a command other than cmCancel is refused while
// a control is not valid; "O~K~" hands the dialog's data to the record (Accept) before the
// dialog ends. Its button row is the suite's standard one: "O~K~" and "Cancel" centred on
// the rows above the bottom frame.
#pragma once

#include <string>

#include "platform/tv/dialog.h"

namespace brolaj {

class RecordDialog : public tv::TDialog {
 public:
  using tv::TDialog::TDialog;

  void HandleEvent(tv::TEvent& event) override;

 protected:
  // Inserts "O~K~" (the default) and "Cancel".
  void InsertOkCancel();
  // cmOK was accepted: copy the dialog's data into the record it edits.
  virtual void Accept() = 0;
};

}  // namespace brolaj
