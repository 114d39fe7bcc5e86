/*
 * Puts the chooser's pick into the shared CurrentSet, which the extension check then reads, so the
 * choice must come first; a refused name stays current.
 */
#include "balance/choose_set_file.h"

#include "balance/consolidation_set.h"
#include "tools/file_chooser.h"
#include "ui/message_box.h"

namespace brolaj {

bool ChooseSetFile(const std::string& title) {
  const auto chosen = ChooseFile(kSetFileMask, title, kSetChooserLabel);
  if (!chosen) return false;
  CurrentSet = SplitSetFileName(*chosen);
  return true;
}

bool AcceptSetExtension(const char* refusal) {
  if (HasSetExtension(CurrentSet)) return true;
  MessageBox(refusal, mfError | mfOKButton);
  return false;
}

}  // namespace brolaj
