/*
 * Runs the loaders of the suite's settings one after another and looks at no result, so a later
 * loader runs whatever an earlier one found, unless that one throws.
 */
#include "app/startup_configuration.h"

#include "app/start_up.h"
#include "data/account_lists.h"
#include "data/auto_accounts.h"
#include "data/constant_files.h"
#include "data/session_period.h"
#include "data/session_settings.h"
#include "data/special_switches.h"
#include "data/units_of_measure.h"
#include "print/printer_setup.h"
#include "print/queue_settings.h"

namespace brolaj {

void LoadStartupConfiguration(PeriodIndicator* indicator) {
  LoadSessionSettings(indicator);
  LoadPrinterSetup(SuiteRoot);
  LoadUnitsOfMeasure();
  LoadDataModified();
  // Kinds count from 0, so the last call gets kConstantKinds - 1.
  for (int kind = 0; kind < kConstantKinds; ++kind) InitConstants(kind);
  LoadAccountLists();
  LoadSpecialSwitches();
  LoadCurrentPeriod();
  LoadFirstPeriod();
  LoadLockedMonth();
  LoadAutoAccounts();
  LoadQueueSettings(SuiteRoot);
}

}  // namespace brolaj
