// The processing notice: the wait notice "Asteapta!...Prelucrez:" over what is being
// processed, on the desktop while a long step runs. One at a time.
#pragma once

#include <string>

namespace brolaj {

// Shows the notice with `text` on the desktop, in place of one shown before.
void ShowProcessing(const std::string& text);
// Disposes of the notice, if shown.
void HideProcessing();

}  // namespace brolaj
