// The special switches of "SpecCon.dat" in the data directory: records of thirteen unsigned
// 16-bit words (26 bytes), of which three are read.
//   record 1  SpecialValues, stored unchanged
//   record 2  word 1 SpecialSwitch1, 2 SpecialSwitch2, 3 SpecialWidth (kept within 26..50),
//             4-7 SpecialSwitch3-6, 8-10 SpecialSwitch7-9 (these three set when the word IS
//             0), 11 AutoCloseMessages (the message boxes' self-closing), 12-13
//             SpecialSwitch10-11; every other switch is set when its word is not 0
//   record 3  word 1 SpecialSwitch12
// Only AutoCloseMessages is used by the module; the rest belongs to the suite's other
// modules. A record the file does not hold leaves its settings at their built-in values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace brolaj {

constexpr size_t kSpecialWords = 13;
constexpr size_t kSpecialRecordSize = kSpecialWords * 2;
constexpr uint16_t kSpecialWidthMin = 26;
constexpr uint16_t kSpecialWidthMax = 50;

extern std::array<uint16_t, kSpecialWords> SpecialValues;  // SpecialValue1..13: all 0
extern bool SpecialSwitch1, SpecialSwitch2, SpecialSwitch3, SpecialSwitch4, SpecialSwitch5, SpecialSwitch6,
    SpecialSwitch7, SpecialSwitch8, SpecialSwitch9, SpecialSwitch10, SpecialSwitch11, SpecialSwitch12;  // false
extern uint16_t SpecialWidth;  // 26
extern uint16_t SpecialCount;  // 7 when SpecialSwitch10 is set, otherwise 8

// Reads the three records of "SpecCon.dat"; a missing file changes nothing.
void LoadSpecialSwitches();

}  // namespace brolaj
