// The printer set-up of the suite: "Printer.Dat" in the suite root names, on its first line,
// a printer set-up file chosen with another module; that file replaces the printer codes.
//
// Printer set-up file: exactly 26 records of 21 bytes (546 bytes), record i being entry i of
// PrinterCodes as a length-prefixed string: length (1), text (20). A length above 20 is read
// as 20; the bytes after the text are not significant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "print/printer_codes.h"

namespace brolaj {

constexpr size_t kPrinterSetupRecordSize = 1 + kPrinterCodeMax;                    // 21
constexpr size_t kPrinterSetupSize = kPrinterCodeCount * kPrinterSetupRecordSize;  // 546
static_assert(kPrinterSetupSize == 546);

// The set-up file whose codes are in use; empty while the built-in codes are.
extern std::string PrinterSetupName;

// The 26 entries of a set-up file's kPrinterSetupSize bytes.
PrinterCodeTable DecodePrinterSetup(const uint8_t* bytes);
// The set-up file of `codes`; every entry must have at most kPrinterCodeMax characters.
std::string EncodePrinterSetup(const PrinterCodeTable& codes);

// Reads `suiteRoot` + "Printer.Dat" and the set-up file it names into PrinterCodes. A missing
// file, an empty name, or a set-up file that is not exactly 546 bytes leave the built-in
// codes without a word; a read error inside a set-up file of the right size says so and
// leaves them too.
void LoadPrinterSetup(const std::string& suiteRoot);

}  // namespace brolaj
