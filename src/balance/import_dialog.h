// The import-list command: the dialog "ALEGERE INTRUSI" with ten file-name lines of 50
// characters (Alt+0 to Alt+9), whose data record is the 510-byte ImportList, and the rewrite
// of "CeImport.dat" that follows it, after "O~K~" or "Cancel" alike.
#pragma once

#include "balance/import_list.h"
#include "tools/record_dialog.h"

namespace brolaj {

class ImportDialog : public RecordDialog {
 public:
  // Filled from `list`, which "O~K~" overwrites with the dialog's data.
  explicit ImportDialog(ImportListBlock& list);

 private:
  void Accept() override;

  ImportListBlock& list_;
};

// The command (cmImportList): reads "CeImport.dat" (a damaged or unreadable file is named in
// a message and left as it is), runs the dialog, and writes the names back without gaps
// through a temporary file; a failed write keeps the old file and says so.
void RunImportList();

}  // namespace brolaj
