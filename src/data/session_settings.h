// The settings a session leaves for the next one, in the data directory, rewritten whole at
// exit:
//   "ScrSaver.dat" (260 bytes)  ScreenSaverDelay, signed 32-bit little-endian (4), then the
//                               clipboard: a length byte and 255 bytes, of which the first
//                               `length` count (256)
//   "GestCure.dat" (2 bytes)    CurrentWarehouseCode, unsigned 16-bit little-endian
// At start the delay and the clipboard come from "ScrSaver.dat", the warehouse's code from
// "GestCure.dat" and its name from the register "Gestiuni".
#pragma once

#include <cstdint>
#include <string>

namespace brolaj {

class PeriodIndicator;

// The screen saver's delay in seconds: this value means the saver is off; -n means after n
// seconds, with the password asked on return.
constexpr int32_t kScreenSaverOff = 2147480000;
extern int32_t ScreenSaverDelay;  // kScreenSaverOff

constexpr size_t kScreenSaverFileSize = 4 + 256;

// "ScrSaver.dat" as SaveSessionSettings writes it, from the delay and clipboard in memory.
std::string ScreenSaverFileBytes();

// Reads "ScrSaver.dat" (a delay that cannot be read whole becomes 0; the clipboard takes the
// text the file holds) and "GestCure.dat" (2 bytes, or the code stays), settles the current
// warehouse from the register, and updates `indicator` when there is one. Missing files
// change nothing.
void LoadSessionSettings(PeriodIndicator* indicator);

// Writes "ScrSaver.dat" and "GestCure.dat" anew, each in one step; one that cannot be written
// is skipped without a message.
void SaveSessionSettings();

}  // namespace brolaj
