/*
 * Reads and writes palette files, laid out as the palette's attributes, one reserved byte and the
 * colour registers, and holds the name, registers and reserved byte of the palette in use. Neither
 * direction touches these globals; the caller copies what it wants into them.
 */
#include "tools/palette_file.h"

#include <algorithm>

#include "data/file_access.h"
#include "platform/dos/file.h"

namespace brolaj {

std::string PaletteName = kDefaultPaletteName;
std::array<uint8_t, kPaletteRegisterCount> PaletteRegisters = kDefaultPaletteRegisters;
uint8_t PaletteReserved = 0;

PaletteFileStatus ReadPaletteFile(const std::string& fileName, PaletteFile& contents) {
  WaitFileAccess(fileName);
  dos::File file;
  if (file.Open(fileName, dos::OpenMode::kRead) != dos::kOk) return PaletteFileStatus::kCannotOpen;
  int64_t size = 0;
  if (file.Size(size) != dos::kOk) return PaletteFileStatus::kReadFailed;
  // A longer file is refused as well as a shorter one, since the registers are taken from the end
  // of the bytes.
  if (size != int64_t(kPaletteFileSize)) return PaletteFileStatus::kWrongSize;
  std::array<uint8_t, kPaletteFileSize> bytes{};
  size_t got = 0;
  if (file.Read(bytes.data(), bytes.size(), got) != dos::kOk || got != bytes.size())
    return PaletteFileStatus::kReadFailed;
  // Filled only after every check has passed, so the caller's contents are untouched on failure.
  std::copy_n(bytes.begin(), kPaletteEntries, contents.palette.begin());
  contents.reserved = bytes[kPaletteEntries];
  std::copy_n(bytes.end() - kPaletteRegisterCount, kPaletteRegisterCount, contents.registers.begin());
  return PaletteFileStatus::kOk;
}

std::optional<PaletteFile> ReadPaletteFile(const std::string& fileName) {
  PaletteFile contents;
  if (ReadPaletteFile(fileName, contents) != PaletteFileStatus::kOk) return std::nullopt;
  return contents;
}

uint16_t WritePaletteFile(const std::string& fileName, const PaletteFile& contents) {
  std::string bytes(contents.palette.begin(), contents.palette.end());
  bytes += char(contents.reserved);
  bytes.append(contents.registers.begin(), contents.registers.end());
  WaitFileAccess(fileName);
  return WriteWholeFile(fileName, bytes);
}

}  // namespace brolaj
