/*
 * Draws both the set of disabled commands and the test for refusal from one list, so that the two
 * agree.
 */
#include "app/restricted_mode.h"

#include <algorithm>

#include "state/module_commands.h"
#include "ui/message_box.h"

namespace brolaj {

bool RestrictedMode = false;

namespace {

// A command left out here counts as permitted in both.
constexpr uint16_t kRestricted[] = {cmFirmData,   cmDescribeSet,  cmShowBalance, cmPrintBalance, cmBalanceLayout,
                                    cmClassLists, cmShowTextFile, cmImportList,  cmNumberFormat, cmEliminations,
                                    cmDescribeEliminations, cmEliminationLayout};

}  // namespace

tv::TCommandSet RestrictedCommands() {
  tv::TCommandSet commands;
  for (const uint16_t command : kRestricted) commands.EnableCmd(command);
  return commands;
}

bool IsRestrictedCommand(uint16_t command) { return std::ranges::find(kRestricted, command) != std::end(kRestricted); }

void RefuseRestrictedCommand() {
  // The literals are split after \x03 because a hex escape would also take in the letters "Acce"
  // and "Da".
  MessageBox("\x03" "Acces restr\x83ns: parola nu a fost acceptat\x86.\r"
             "\x03" "Datele firmei nu sunt accesibile.",
             mfError | mfOKButton);
}

}  // namespace brolaj
