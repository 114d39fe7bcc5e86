// The restricted mode of a start whose access check failed: the module keeps running with its
// tools (calculator, tape, calendar, palette, sounds, the about box and the windows), but every
// command that reads or changes the firm's or the group's data is disabled in the menus and
// refused when it arrives anyway; the session settings are not saved at exit.
#pragma once

#include <cstdint>

#include "platform/tv/command_set.h"

namespace brolaj {

// Set once by the start-up's access check; read by the command table and the shutdown.
extern bool RestrictedMode;

// The commands refused in restricted mode: firm data, consolidation sets, balance display and
// print, list configuration, class lists, display of other texts, the import list and the
// number format.
tv::TCommandSet RestrictedCommands();
bool IsRestrictedCommand(uint16_t command);

// Says that `command` was refused because access was denied.
void RefuseRestrictedCommand();

}  // namespace brolaj
