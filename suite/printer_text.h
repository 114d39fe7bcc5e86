// The readable form of a printer set-up file: one line an entry, its name and its text
// (field_line.h gives the syntax), in entry order when printed:
//
//   Initialise="\x1B@"
//   FormFeed="\x0C"
//   ...
//   LinesLandscape="40"
//
// Reading starts from the built-in Epson codes, so a text names only the entries it changes;
// an entry may be named once, and its text takes at most 20 bytes in code page 437.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "print/printer_codes.h"

namespace brolaj::suite {

struct ParsedPrinterCodes {
  std::optional<PrinterCodeTable> codes;  // none when a line is malformed
  int line = 0;                           // the first malformed line, from 1
  std::string error;
};

ParsedPrinterCodes ParsePrinterText(std::string_view text);
std::string PrintPrinterText(const PrinterCodeTable& codes);

}  // namespace brolaj::suite
