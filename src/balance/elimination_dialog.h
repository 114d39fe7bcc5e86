// The dialog that edits a set's eliminations settings (the ".ELM" beside the set): for each
// firm of the set its partner number, and up to twelve reciprocal pairs of accounts, the
// holder's and the counterpart's. What "O~K~" gives is checked as the file is, and a bad
// entry is refused with the firm or the pair named, the dialog opened again on it. A settings
// file that is there but refused is named with its line and left as it is.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "balance/elimination_settings.h"
#include "platform/tv/input_line.h"
#include "tools/record_dialog.h"

namespace brolaj {

constexpr int kDialogPairs = 12;

// The dialog's entries as text, one partner number for each firm of the set, in set order.
struct EliminationEntries {
  std::vector<std::string> partners;
  std::array<std::array<std::string, 2>, kDialogPairs> pairs;
};

EliminationEntries EntriesOf(const EliminationSettings& settings, const std::vector<std::string>& firms);
// The settings the entries give, checked; the message names the firm or the pair at fault.
EliminationSettingsRead SettingsOf(const EliminationEntries& entries, const std::vector<std::string>& firms);

class EliminationDialog : public RecordDialog {
 public:
  // Titled with the set's name; filled from `entries`, which "O~K~" overwrites.
  EliminationDialog(const std::string& setName, const std::vector<std::string>& firms, EliminationEntries& entries);

 private:
  void Accept() override;

  EliminationEntries& entries_;
  std::vector<tv::TInputLine*> partnerLines_;
  std::array<std::array<tv::TInputLine*, 2>, kDialogPairs> pairLines_{};
};

// The module's command: the set chosen, its settings read (a missing file is a new one), the
// dialog run until its entries are accepted or cancelled, and the file written.
void DescribeEliminations();

}  // namespace brolaj
