/*
 * Turns printer set-up text into a code table and back. Parsing overlays the named entries on the
 * built-in table and gives up at the first bad line, returning its number and no table. Printing
 * writes every entry, so its text does not rely on those defaults.
 */
#include "suite/printer_text.h"

#include <array>

#include "suite/field_line.h"

namespace brolaj::suite {

ParsedPrinterCodes ParsePrinterText(std::string_view text) {
  ParsedPrinterCodes parsed;
  PrinterCodeTable codes = BuiltInPrinterCodes();
  // Tracks the entries seen, since a table slot that already holds a built-in code cannot show
  // whether the text has set it.
  std::array<bool, kPrinterCodeCount> named{};
  const auto fail = [&](int line, std::string error) {
    parsed.line = line;
    parsed.error = std::move(error);
    return parsed;
  };
  for (const auto& [number, line] : SettingsLines(text)) {
    std::string error;
    const auto fieldLine = ParseFieldLine(line, error);
    if (!fieldLine) return fail(number, error);
    if (!fieldLine->keyword.empty() || fieldLine->fields.size() != 1)
      return fail(number, "a line must be one entry: Name=\"text\"");
    const std::string& name = fieldLine->fields[0].name;
    size_t entry = 0;
    while (entry < kPrinterCodeCount && PrinterCodeName(entry) != name) ++entry;
    if (entry == kPrinterCodeCount) return fail(number, "unknown entry " + name);
    if (named[entry]) return fail(number, name + " is given twice");
    FieldReader fields(*fieldLine);
    codes[entry] = fields.Text(name, kPrinterCodeMax);
    // Finish reports what went wrong in reading the field, so the entry counts as named only after
    // it.
    if (auto problem = fields.Finish()) return fail(number, *problem);
    named[entry] = true;
  }
  parsed.codes = codes;
  return parsed;
}

std::string PrintPrinterText(const PrinterCodeTable& codes) {
  std::string out;
  for (size_t entry = 0; entry < kPrinterCodeCount; ++entry)
    out += std::string(PrinterCodeName(entry)) + "=" + QuoteText(codes[entry]) + "\n";
  return out;
}

}  // namespace brolaj::suite
