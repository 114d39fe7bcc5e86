/*
 * Carries the saver delay, the clipboard text and the warehouse code between sessions through two
 * small binary files. Loading decodes them into globals, looks the warehouse up and then refreshes
 * the indicator; saving encodes the same globals again. Reader and writer share the size
 * constants, so a layout change must touch both.
 */
#include "data/session_settings.h"

#include <algorithm>

#include "data/current_warehouse.h"
#include "data/file_access.h"
#include "data/period_indicator.h"
#include "platform/dos/file.h"
#include "platform/text/coding.h"
#include "state/module_state.h"
#include "ui/clipboard.h"

namespace brolaj {

int32_t ScreenSaverDelay = kScreenSaverOff;

namespace {

constexpr size_t kDelaySize = 4;
constexpr size_t kClipboardSize = kClipboardMax + 1;
static_assert(kScreenSaverFileSize == kDelaySize + kClipboardSize);
constexpr size_t kWarehouseFileSize = 2;

std::string DataFile(const char* name) { return DataDir.empty() ? name : DataDir + "\\" + name; }

// Up to `count` bytes from the file's current position; fewer at its end or after a failure.
std::string ReadUpTo(dos::File& file, size_t count) {
  std::string bytes(count, '\0');
  size_t got = 0;
  // A failed read counts as no bytes, so callers need only check the size.
  if (file.Read(bytes.data(), bytes.size(), got) != dos::kOk) got = 0;
  bytes.resize(got);
  return bytes;
}

void LoadScreenSaverFile() {
  const std::string name = DataFile("ScrSaver.dat");
  WaitFileAccess(name);
  dos::File file;
  if (file.Open(name, dos::OpenMode::kRead) != dos::kOk) return;
  const std::string delay = ReadUpTo(file, kDelaySize);
  // A file of 3 bytes gives 0 here and leaves nothing for the clipboard read.
  ScreenSaverDelay = delay.size() == kDelaySize ? text::DecodeI32(reinterpret_cast<const uint8_t*>(delay.data())) : 0;
  const std::string clipboard = ReadUpTo(file, kClipboardSize);
  if (!clipboard.empty()) {
    // Capped by what was read: a length of 200 with 51 bytes read gives 50 characters. Without the
    // unsigned cast, a length above 127 would turn huge where char is signed, and the padding
    // would be taken too.
    const size_t length = std::min<size_t>(uint8_t(clipboard[0]), clipboard.size() - 1);
    SetClipboardText(std::string_view(clipboard).substr(1, length));
  }
  file.Close();
}

void LoadWarehouseFile() {
  const std::string name = DataFile("GestCure.dat");
  WaitFileAccess(name);
  dos::File file;
  if (file.Open(name, dos::OpenMode::kRead) != dos::kOk) return;
  const std::string code = ReadUpTo(file, kWarehouseFileSize);
  if (code.size() == kWarehouseFileSize)
    CurrentWarehouseCode = text::DecodeU16(reinterpret_cast<const uint8_t*>(code.data()));
  file.Close();
}

}  // namespace

std::string ScreenSaverFileBytes() {
  std::string bytes(kScreenSaverFileSize, '\0');
  auto* out = reinterpret_cast<uint8_t*>(bytes.data());
  text::EncodeI32(out, ScreenSaverDelay);
  const std::string& clipboard = ClipboardText();
  // Without the cap, 300 characters would store the length 44 (300 - 256).
  const size_t length = std::min(clipboard.size(), kClipboardMax);
  out[kDelaySize] = uint8_t(length);
  bytes.replace(kDelaySize + 1, length, clipboard, 0, length);
  return bytes;
}

void LoadSessionSettings(PeriodIndicator* indicator) {
  LoadScreenSaverFile();
  LoadWarehouseFile();
  // Must follow the loading of the code and precede the indicator's update, which shows the
  // warehouse.
  LoadCurrentWarehouse();
  if (indicator) indicator->Update();
}

void SaveSessionSettings() {
  WriteWholeFile(DataFile("ScrSaver.dat"), ScreenSaverFileBytes());
  uint8_t code[kWarehouseFileSize];
  text::EncodeU16(code, CurrentWarehouseCode);
  WriteWholeFile(DataFile("GestCure.dat"), std::string_view(reinterpret_cast<const char*>(code), sizeof code));
}

}  // namespace brolaj
