// The "Wait" indicator in a given group: the busy indicator of the desktop services, shown
// in the window that is working. There is one such indicator, wherever it is shown.
#pragma once

#include "platform/tv/group.h"

namespace brolaj {

// Shows the indicator in `group` unless it is shown already.
void ShowWaitIndicator(tv::TGroup& group);
// Disposes of the indicator, if shown.
void HideWaitIndicator();

}  // namespace brolaj
