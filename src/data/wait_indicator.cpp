/*
 * Forwards to the desktop's single busy indicator, so hiding needs no group.
 */
#include "data/wait_indicator.h"

#include "ui/desktop_notices.h"

namespace brolaj {

void ShowWaitIndicator(tv::TGroup& group) { ShowBusyIn(group); }

void HideWaitIndicator() { HideBusy(); }

}  // namespace brolaj
