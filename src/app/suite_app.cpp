/*
 * Runs an application's life around its saved state: Init brings up the screen and loads settings,
 * colours and histories, and Done writes them back. The settings come before the palette because
 * they supply PaletteName, the file that ReadPalette opens. PaletteName, PaletteRegisters and
 * PaletteReserved carry the colour state from start to end, while the histories stay in the
 * toolkit's block. ModuleId has to keep its value in between, since loading and saving both build
 * the history file's name from it.
 */
#include "app/suite_app.h"

#include <algorithm>
#include <chrono>

#include "app/app_settings.h"
#include "app/suite_desktop.h"
#include "data/file_access.h"
#include "platform/dos/file.h"
#include "platform/tv/event_source.h"
#include "platform/tv/history_list.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/status_line.h"

namespace brolaj {

uint8_t ModuleId = 0;
int32_t LoopSpeed = 0;

namespace {

// The saved history block is its byte count and at most a full block; later bytes are not
// read, so an oversized file costs nothing.
constexpr size_t kHistoryFileMax = 2 + tv::THistoryBlock::kCapacity;

std::string ReadHistoryBytes(const std::string& fileName) {
  dos::File file;
  if (file.Open(fileName, dos::OpenMode::kRead) != dos::kOk) return {};
  std::string bytes(kHistoryFileMax, '\0');
  size_t got = 0;
  if (file.Read(bytes.data(), bytes.size(), got) != dos::kOk) return {};
  bytes.resize(got);
  return bytes;
}

}  // namespace

int32_t MeasureLoopSpeed() {
  const auto start = std::chrono::steady_clock::now();
  [[maybe_unused]] static volatile int32_t counter;  // volatile: the loop must really run
  for (int32_t i = 1; i <= 1'000'000; ++i) counter = i;
  const auto hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count() / 10;
  // A count that took 25 ms gives 2 hundredths and so 500,000 rounds; one under 10 ms gives 0,
  // where the fixed 100,000 avoids a division by zero.
  return hundredths == 0 ? 100'000 : int32_t(1'000'000 / hundredths);
}

std::string HistoryFileName(uint8_t moduleId) { return "Hist" + std::to_string(moduleId) + ".dat"; }

SuiteApp::SuiteApp(term::BackEnd& backEnd, pc::VideoPalette* video)
    : detail::DeviceReader(backEnd), tv::TApplication(reader), video_(video) {}

void SuiteApp::Init() {
  tv::ClearHistory();
  LoopSpeed = MeasureLoopSpeed();
  InitScreen();
  ReadSettings();
  ReadPalette();
  InsertStandardViews();
  LoadHistory();
}

void SuiteApp::ReadSettings() {
  const AppSettings settings = ReadAppSettings();
  PaletteName = settings.paletteName;
  // The range is checked before the cast, which would turn 65536 into 0; a value outside it leaves
  // DoubleDelay as it was.
  if (settings.doubleDelay && *settings.doubleDelay >= 0 && *settings.doubleDelay <= 0xFFFF) {
    tv::DoubleDelay = uint16_t(*settings.doubleDelay);
  }
  if (settings.mouseReverse) tv::MouseReverse = *settings.mouseReverse;
}

void SuiteApp::ReadPalette() {
  PaletteRegisters = kDefaultPaletteRegisters;
  PaletteReserved = 0;
  auto saved = ReadPaletteFile(PaletteName);
  // A named file that is no palette file is not written over at the end: the suite's own
  // palette file takes its place.
  if (!saved && PaletteName != kDefaultPaletteName) {
    PaletteName = kDefaultPaletteName;
    saved = ReadPaletteFile(PaletteName);
  }
  // With no usable file the defaults set above stay, and Done writes them under the default name.
  if (!saved) return;
  SetAppPalette(tv::TPalette(saved->palette));
  PaletteRegisters = saved->registers;
  PaletteReserved = saved->reserved;
  // The registers are remembered even when none is programmed, so Done can save them unchanged.
  if (Monochrome() || !video_) return;
  for (size_t i = 0; i < PaletteRegisters.size(); ++i) video_->SetPaletteRegister(int(i), PaletteRegisters[i]);
}

void SuiteApp::LoadHistory() { tv::HistoryBlock().Load(ReadHistoryBytes(HistoryFileName(ModuleId))); }

std::unique_ptr<tv::TDesktop> SuiteApp::InitDesktop(const tv::TRect& r) {
  tv::TRect d = r;
  // The lower edge is exclusive: rows 0 to 25 become 1 to 24, which leaves 23 rows for the
  // desktop.
  d.a.y += 1;
  d.b.y -= 1;
  return std::make_unique<SuiteDesktop>(d);
}

void SuiteApp::Done() {
  if (deskTop) Delete(deskTop);
  if (statusLine) Delete(statusLine);
  if (menuBar) Delete(menuBar);
  deskTop = nullptr;
  statusLine = nullptr;
  menuBar = nullptr;

  PaletteFile contents;
  const auto entries = GetPalette()->Entries();
  std::copy_n(entries.begin(), std::min(entries.size(), kPaletteEntries), contents.palette.begin());
  contents.reserved = PaletteReserved;
  contents.registers = PaletteRegisters;
  WritePaletteFile(PaletteName, contents);

  // PaletteName may have fallen back to the default in ReadPalette; the settings then name that
  // file from now on.
  WriteAppSettings(PaletteName, tv::DoubleDelay, tv::MouseReverse);

  if (!Monochrome() && video_) {
    for (int i = 1; i <= 14; ++i) video_->SetPaletteRegister(i, kDefaultPaletteRegisters[size_t(i)]);
  }

  // Serialized before the block is cleared; the other way round, an empty history would be saved.
  WriteWholeFile(HistoryFileName(ModuleId), tv::HistoryBlock().Serialize());
  tv::ClearHistory();
}

}  // namespace brolaj
