// DOS file attributes on Linux permissions. Read-only is the absence of every write
// permission bit; clearing it gives the owner write permission back. Hidden and system are
// not stored and always read as clear; every file reads as archive, a directory as directory.
//
//   uint8_t attributes;
//   if (GetAttributes("Noises.dat", attributes) == kOk && (attributes & kReadOnly)) ...
//   SetAttributes("Noises.dat", kArchive);  // clears read-only
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace dos {

inline constexpr uint8_t kReadOnly = 0x01;
inline constexpr uint8_t kHidden = 0x02;
inline constexpr uint8_t kSystem = 0x04;
inline constexpr uint8_t kDirectory = 0x10;
inline constexpr uint8_t kArchive = 0x20;

// True when the permission bits give nobody write access.
inline bool IsReadOnly(uint32_t permissions) { return (permissions & 0222) == 0; }

// The attributes of a file or directory from its directory flag and permission bits.
uint8_t AttributesOf(bool isDirectory, uint32_t permissions);

// kFileNotFound for a missing file, kPathNotFound when its directory is missing.
DosError GetAttributes(std::string_view name, uint8_t& attributes);
// Only read-only is stored; the other bits are ignored.
DosError SetAttributes(std::string_view name, uint8_t attributes);

}  // namespace dos
