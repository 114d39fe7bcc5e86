// The texts that the consolidation run shows (CP437; "\r" ends a line, 0x03 at a line's start
// centres it), all in information boxes with one "O~K~" button. Kept in one place because
// the run, the sum and the command-line balance name the same faults with the same words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brolaj {

// Information, "O~K~" (0x0402): the flags of every box of the run.
constexpr uint16_t kConsolidationMessageFlags = 0x0402;

// "Planul de conturi nu e\ridentic ptr toate firmele.. \r" + 0x03 + "Vezi:" + `what`: a firm
// whose chart differs (`what` its path), an account that firm 1 lacks (path + "(" + key + ")")
// or an analytic account that it lacks (the dotted key).
std::string ChartDiffersMessage(std::string_view what);

std::string NoFirmsMessage();                                  // the set has no firm
std::string ErrorMarkMessage(std::string_view firmPath);       // "error.!!!" in the directory
std::string MonthDiffersMessage();                             // not all at the same month
std::string RebuildBalanceMessage(std::string_view firmPath);  // changed since its balance
// The set file does not hold whole records as the suite writes them; `problem` says how.
std::string DamagedSetMessage(std::string_view setFileName, std::string_view problem);
std::string FirmTwiceMessage(std::string_view firmPath);
std::string NoFirmDirectoryMessage(std::string_view firmPath);
std::string NotADirectoryMessage(std::string_view firmPath);
std::string UnreadableDirectoryMessage(std::string_view firmPath);
// Adding firm `firmPath`'s account `key` gave a sum too large for an amount.
std::string SumOverflowMessage(std::string_view firmPath, std::string_view key);
// The firm's balance file was rewritten while the run read it: its figures may be torn.
std::string BalanceChangedMessage(std::string_view firmPath);
// No firm of the set has a balance file: the report is empty.
std::string NoBalanceFoundMessage();

// A firm and the year its period file gives.
struct FirmYear {
  std::string path;
  uint16_t year = 0;
};
// The firms are at one month of different years: `reference` (normally firm 1) and the
// firms whose year is another, the first three named and the rest counted.
std::string YearsDifferMessage(const FirmYear& reference, const std::vector<FirmYear>& others);

}  // namespace brolaj
