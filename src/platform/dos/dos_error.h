// DOS error codes, the results of every file operation of this layer. Expected failures are
// values, never exceptions: 0 is success, and the codes keep the numbers DOS gives them so
// that the module's checks ("2 = file not found", "3 = path not found") read as designed.
#pragma once

#include <cstdint>

namespace dos {

using DosError = uint16_t;

inline constexpr DosError kOk = 0;
inline constexpr DosError kFileNotFound = 2;
inline constexpr DosError kPathNotFound = 3;
inline constexpr DosError kTooManyOpenFiles = 4;
inline constexpr DosError kAccessDenied = 5;
inline constexpr DosError kInvalidHandle = 6;
inline constexpr DosError kNotEnoughMemory = 8;
inline constexpr DosError kNotSameDevice = 17;
inline constexpr DosError kNoMoreFiles = 18;
inline constexpr DosError kWriteProtected = 19;
inline constexpr DosError kSeekError = 25;
inline constexpr DosError kWriteFault = 29;
inline constexpr DosError kReadFault = 30;
inline constexpr DosError kGeneralFailure = 31;
inline constexpr DosError kSharingViolation = 32;
inline constexpr DosError kLockViolation = 33;
inline constexpr DosError kDiskFull = 39;
inline constexpr DosError kFileExists = 80;

// The DOS code closest to a Linux errno value. ENOENT gives kFileNotFound; the name layer
// tells a missing directory (kPathNotFound) apart before the call is made. Unknown values
// give kGeneralFailure.
DosError DosErrorFromErrno(int error);

}  // namespace dos
