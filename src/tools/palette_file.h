// The suite's palette file ("Vostrel.sav" and the other "*.SAV" files), 88 bytes:
//   application palette (71): the attribute bytes of the 71 palette entries, in order
//   reserved (1): not used; kept as it was read, 0 in a new file
//   colour registers (16): the EGA colours of video palette registers 0 to 15
// A file of any other length is no palette file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace brolaj {

constexpr size_t kPaletteEntries = 71;
constexpr size_t kPaletteRegisterCount = 16;
constexpr size_t kPaletteFileSize = kPaletteEntries + 1 + kPaletteRegisterCount;

struct PaletteFile {
  std::array<uint8_t, kPaletteEntries> palette{};
  uint8_t reserved = 0;
  std::array<uint8_t, kPaletteRegisterCount> registers{};
};

constexpr const char* kDefaultPaletteName = "Vostrel.sav";
constexpr std::array<uint8_t, kPaletteRegisterCount> kDefaultPaletteRegisters = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x18, 0x6B, 0x16, 0x1B, 0x24, 0x25, 0x76, 0x3F};

// The palette file in use, and the colour registers it holds.
extern std::string PaletteName;
extern std::array<uint8_t, kPaletteRegisterCount> PaletteRegisters;
// The unused byte of that file, as it was read (0 for a file the module made).
extern uint8_t PaletteReserved;

enum class PaletteFileStatus { kOk, kCannotOpen, kWrongSize, kReadFailed };

// Reads the file into `contents` (left alone unless kOk).
PaletteFileStatus ReadPaletteFile(const std::string& fileName, PaletteFile& contents);
// The file's contents; none when it does not open, cannot be read or is not 88 bytes long.
std::optional<PaletteFile> ReadPaletteFile(const std::string& fileName);
// Replaces the file whole; the DOS error code, nothing is reported.
uint16_t WritePaletteFile(const std::string& fileName, const PaletteFile& contents);

}  // namespace brolaj
