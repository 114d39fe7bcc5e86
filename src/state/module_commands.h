// The module's own command numbers, sent by its menu items and status-line keys (the
// toolkit's standard commands and the clipboard's keep their own headers). Commands without
// a name here reach no action in this module: 9, 82, 84, 100, 101, 109, 155, 170, 171, 255
// and 1031 come from the suite's shared status-line keys.
#pragma once

#include <cstdint>

namespace brolaj {

constexpr uint16_t cmTapeOn = 14;
constexpr uint16_t cmTapeOff = 15;
constexpr uint16_t cmNumberFormat = 16;
constexpr uint16_t cmSaverDelay = 118;
constexpr uint16_t cmImportList = 132;
constexpr uint16_t cmFirmData = 133;
constexpr uint16_t cmSoundSignals = 140;
constexpr uint16_t cmPalette = 151;
constexpr uint16_t cmCalendar = 152;
constexpr uint16_t cmCalculator = 153;
constexpr uint16_t cmAbout = 154;
constexpr uint16_t cmShowBalance = 210;
constexpr uint16_t cmPrintBalance = 211;
constexpr uint16_t cmBalanceLayout = 214;
constexpr uint16_t cmClassLists = 215;
constexpr uint16_t cmEliminations = 216;  // the consolidation worksheet
constexpr uint16_t cmEliminationLayout = 217;
constexpr uint16_t cmShowTextFile = 231;
constexpr uint16_t cmDescribeSet = 238;
constexpr uint16_t cmDescribeEliminations = 239;
constexpr uint16_t cmExportReport = 242;  // the export of the report window in front

}  // namespace brolaj
