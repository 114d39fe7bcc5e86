// PrinterCodes: the 26 printer control codes, strip widths and page lengths that every list
// uses, alive for the whole run. They start as the Epson ESC/P values below and are replaced
// by the printer set-up file at start-up (printer_setup.h). Entries 0 to 19 are control codes
// (all of them are taken out of lines shown on screen); entries 20 to 25 are decimal numbers
// kept as text, read with PrinterLineWidth and PrinterPageLength.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace brolaj {

constexpr size_t kPrinterCodeCount = 26;
constexpr size_t kPrinterCodeMax = 20;  // characters of one entry

using PrinterCodeTable = std::array<std::string, kPrinterCodeCount>;

// The entries by role.
enum PrinterCodeEntry : size_t {
  pcInitialise = 0,         // ESC @, first line of every print run and queued job
  pcFormFeed = 1,           // FF, the end of a page
  pcEighthInchSpacing = 2,  // ESC 0, 8 lines per inch
  pcSixthInchSpacing = 3,   // ESC 2, 6 lines per inch
  pcCondensedOn = 4,        // SI
  pcCondensedOff = 5,       // DC2
  pcDoubleWidthOn = 6,      // SO
  pcDoubleWidthOff = 7,     // DC4
  pcItalicOn = 8,           // ESC 4
  pcItalicOff = 9,          // ESC 5
  pcDraftQuality = 10,      // ESC x0, the list start codes' print quality
  pcLetterQuality = 11,     // ESC x1
  pcSuperscript = 12,       // ESC S0
  pcSuperscriptEnd = 13,    // ESC T
  pcSubscript = 14,         // ESC S1
  pcSubscriptEnd = 15,      // ESC T
  pcUnderlineOn = 16,       // ESC - 1
  pcUnderlineOff = 17,      // ESC - 0
  pcLandscapeMark = 18,     // empty: marks a landscape list
  pcPortraitMark = 19,      // empty: marks a portrait list
  pcWidthCondensedLandscape = 20,  // "225": characters a line
  pcWidthCondensedPortrait = 21,   // "100"
  pcWidthNormalLandscape = 22,     // "120"
  pcWidthNormalPortrait = 23,      // "70"
  pcLinesPortrait = 24,            // "60": lines a page at 6 lines per inch
  pcLinesLandscape = 25,           // "40"
};

// The table in use.
extern PrinterCodeTable PrinterCodes;

// The Epson ESC/P values the table starts with.
const PrinterCodeTable& BuiltInPrinterCodes();

// The entry's name in readable settings text ("FormFeed", "LinesPortrait").
std::string_view PrinterCodeName(size_t entry);

// The number a width entry holds, spaces removed; 255 when it is empty, not a number, or not
// 1 to 255 ("1 36" counts as 136, letters as 255; a width below 1 would cut no strip).
int PrinterLineWidth(std::string_view entry);

// The number a page-length entry holds, spaces removed; 40 when it is empty or not a number
// (a number beyond 32 bits is not one). Other values come back as they are: the list checks
// them against its header.
int32_t PrinterPageLength(std::string_view entry);

}  // namespace brolaj
