/*
 * Holds the printer code table in use and the built-in table it starts from, and reads the entries
 * that are numbers kept as text. PrinterLineWidth and PrinterPageLength share one strict parser
 * and differ in their range checks and in the default they fall back on.
 */
#include "print/printer_codes.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace brolaj {
namespace {

constexpr std::array<std::string_view, kPrinterCodeCount> kNames = {
    "Initialise",     "FormFeed",         "EighthInchSpacing", "SixthInchSpacing", "CondensedOn",
    "CondensedOff",   "DoubleWidthOn",    "DoubleWidthOff",    "ItalicOn",         "ItalicOff",
    "DraftQuality",   "LetterQuality",    "Superscript",       "SuperscriptEnd",   "Subscript",
    "SubscriptEnd",   "UnderlineOn",      "UnderlineOff",      "LandscapeMark",    "PortraitMark",
    "WidthCondensedLandscape", "WidthCondensedPortrait", "WidthNormalLandscape", "WidthNormalPortrait",
    "LinesPortrait",  "LinesLandscape",
};

// The decimal number of `entry` once its spaces are gone: an optional sign and digits only.
std::optional<int64_t> NumberWithoutSpaces(std::string_view entry) {
  std::string digits;
  for (char c : entry)
    if (c != ' ') digits += c;
  // from_chars takes a minus sign but not a plus.
  if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first character it cannot use, so "12a" is caught only by comparing
  // `end` with the end of the text.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

PrinterCodeTable PrinterCodes = BuiltInPrinterCodes();

const PrinterCodeTable& BuiltInPrinterCodes() {
  // Strings such as "\x1B" "0" are split because a hex escape runs on through the hex digits after
  // it. The underline-off code states its length because it ends in a zero byte.
  static const PrinterCodeTable codes = {
      "\x1B\x40", "\x0C",     "\x1B" "0", "\x1B" "2",  "\x0F",      "\x12",      "\x0E",
      "\x14",     "\x1B" "4", "\x1B" "5", "\x1B" "x0", "\x1B" "x1", "\x1B" "S0", "\x1B" "T",
      "\x1B" "S1", "\x1B" "T", std::string("\x1B-\x01"), std::string("\x1B-\x00", 3), "",
      "",         "225",      "100",      "120",       "70",        "60",        "40",
  };
  return codes;
}

std::string_view PrinterCodeName(size_t entry) { return entry < kNames.size() ? kNames[entry] : ""; }

int PrinterLineWidth(std::string_view entry) {
  const auto value = NumberWithoutSpaces(entry);
  if (!value || *value < 1 || *value > 255) return 255;
  return int(*value);
}

int32_t PrinterPageLength(std::string_view entry) {
  const auto value = NumberWithoutSpaces(entry);
  // "3000000000" fits the 64-bit parse but gives 40 here, while "-5" comes back as -5.
  if (!value || *value > INT32_MAX || *value < INT32_MIN) return 40;
  return int32_t(*value);
}

}  // namespace brolaj
