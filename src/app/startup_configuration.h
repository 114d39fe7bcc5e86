// The suite's small settings files, read once when the application starts, in one fixed
// order, so that every later command finds its settings in memory (each missing file leaves
// the built-in values or is created with the suite's defaults).
#pragma once

namespace brolaj {

class PeriodIndicator;

// In this order: the session settings with the current warehouse (the indicator updated
// after them), the printer set-up, the units of measure, the data-modified flag, the six
// accounting-constant files, the account lists and the special switches, the period files
// (asking the period when they hold none), the automatic accounts, and the print queue's
// settings. "Ranger.dat" holds records of the suite's types that this module neither knows
// nor uses: it is left alone and nothing is asked about it.
void LoadStartupConfiguration(PeriodIndicator* indicator);

}  // namespace brolaj
