/*
 * Passes both calls on to the desktop notices, keeping no state.
 */
#include "data/wait_indicator.h"

#include "app/desktop_notices.h"

namespace brolaj {

void ShowWaitIndicator(tv::TGroup& group) { ShowBusyIn(group); }

void HideWaitIndicator() { HideBusy(); }

}  // namespace brolaj
