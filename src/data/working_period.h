// The working period and where the module works: the month and year settled at start-up,
// the current warehouse, the caption given on the command line, and the text of the period
// indicator that shows them on the desktop ("▌SRL ►Mar.1998◄ DEPOZIT CENTRAL▐").
#pragma once

#include <cstdint>
#include <string>

namespace brolaj {

extern uint8_t CurrentMonth;  // the month of the period; 0 while it is being asked
extern uint16_t CurrentYear;
extern std::string CurrentWarehouse;  // CP437
extern std::string PeriodCaption;     // CP437
extern bool DataModified;

// "Initial", "Ian", ... "Dec", indexed by month.
const std::string& MonthName(uint8_t month);

// The indicator's text, bytes 0xDD ... 0xDE around the caption, the period between ► and ◄,
// and the warehouse.
std::string PeriodIndicatorText();

}  // namespace brolaj
