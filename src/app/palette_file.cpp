/*
 * Converts between a palette file and its two parts, waiting for access to the file before it is
 * opened either way.
 */
#include "app/palette_file.h"

#include <algorithm>

#include "data/file_access.h"
#include "platform/dos/file.h"

namespace brolaj {

std::optional<PaletteFile> ReadPaletteFile(const std::string& fileName) {
  WaitFileAccess(fileName);
  dos::File file;
  if (file.Open(fileName, dos::OpenMode::kRead) != dos::kOk) return std::nullopt;
  int64_t size = 0;
  // A file of another length is refused before its bytes are read.
  if (file.Size(size) != dos::kOk || size != int64_t(kPaletteFileSize)) return std::nullopt;
  std::array<uint8_t, kPaletteFileSize> bytes{};
  size_t got = 0;
  if (file.Read(bytes.data(), bytes.size(), got) != dos::kOk || got != bytes.size()) return std::nullopt;
  PaletteFile contents;
  std::copy_n(bytes.begin(), kPaletteEntries, contents.palette.begin());
  // Counting from the end steps over the zero byte that WritePaletteFile puts between the palette
  // and the registers.
  std::copy_n(bytes.end() - kPaletteRegisterCount, kPaletteRegisterCount, contents.registers.begin());
  return contents;
}

uint16_t WritePaletteFile(const std::string& fileName, const PaletteFile& contents) {
  std::string bytes(contents.palette.begin(), contents.palette.end());
  bytes += '\0';
  bytes.append(contents.registers.begin(), contents.registers.end());
  WaitFileAccess(fileName);
  return WriteWholeFile(fileName, bytes);
}

}  // namespace brolaj
