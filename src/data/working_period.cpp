/*
 * Holds the period and the warehouse as globals and builds the indicator text from their values at
 * the moment of the call.
 */
#include "data/working_period.h"

#include <array>

namespace brolaj {

uint8_t CurrentMonth = 1;
uint16_t CurrentYear = 1995;
std::string CurrentWarehouse = "DEPOZIT CENTRAL";
std::string PeriodCaption;
bool DataModified = false;

// Gives a reference to static text, which stays valid after the call; 13 and above give "?".
const std::string& MonthName(uint8_t month) {
  static const std::array<std::string, 13> kNames = {"Initial", "Ian", "Feb", "Mar", "Apr", "Mai", "Iun",
                                                     "Iul",     "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const std::string kUnknown = "?";
  return month < kNames.size() ? kNames[month] : kUnknown;
}

std::string PeriodIndicatorText() {
  return "\xDD" + PeriodCaption + " \x10" + MonthName(CurrentMonth) + "." + std::to_string(CurrentYear) + "\x11 " +
         CurrentWarehouse + "\xDE";
}

}  // namespace brolaj
