// The module's application on a headless 80 x 25 screen, started in a fresh data directory
// on a roomy drive with the access password of its "Driver.dat" as the first parameter,
// with the clock standing at 09:05:00, a fixed memory figure (8 MiB), the working
// period March 1998 of "SRL", the user scripted and the colour registers recorded. The mouse and screen settings that the
// application changes are put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/brolaj_app.h"
#include "app/memory_view.h"
#include "app/restricted_mode.h"
#include "data/access_check.h"
#include "data/multi_user.h"
#include "data/password_file.h"
#include "data/current_warehouse.h"
#include "data/working_period.h"
#include "platform/dos/clock.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/desktop.h"
#include "platform/tv/event_source.h"
#include "platform/tv/screen.h"
#include "platform/tv/window.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace shell_test {

using namespace tv;

inline uint64_t fakeMemory = 8388608;
inline const std::string kShellPassword = "Parola7";

// The real files on a drive with a chosen number of free bytes.
class SizedDisk : public dos::FaultFileSystem {
 public:
  explicit SizedDisk(uint64_t freeBytes) : FaultFileSystem(dos::PosixFileSystem::Instance()), free_(freeBytes) {}
  dos::DosError FreeSpace(const std::string&, uint64_t& bytes) override {
    bytes = free_;
    return dos::kOk;
  }

 private:
  uint64_t free_;
};

class RecordingPalette : public pc::VideoPalette {
 public:
  void SetPaletteRegister(int index, uint8_t egaColour) override { calls.emplace_back(index, egaColour); }
  std::vector<std::pair<int, uint8_t>> calls;
};

// A tileable window with a help context.
class TestWindow : public TWindow {
 public:
  TestWindow(const TRect& bounds, std::string title, uint16_t context = hcNoContext)
      : TWindow(bounds, std::move(title), wnNoNumber) {
    options |= ofTileable;
    helpCtx = context;
  }
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest()
      : useDisk(disk),
        cd(dir.path()),
        clock(dos::DateTime{.year = 2024, .month = 3, .day = 15, .dayOfWeek = 5, .hour = 9, .minute = 5}),
        useClock(clock),
        previousSource(brolaj::SetMemorySource([] { return fakeMemory; })),
        screen(80, 25) {
    fakeMemory = 8388608;
    brolaj::PeriodCaption = "SRL";
    brolaj::CurrentMonth = 3;
    brolaj::CurrentYear = 1998;
    brolaj::CurrentWarehouseCode = brolaj::kMainWarehouseCode;  // as a new run has it
    brolaj::CurrentWarehouse = brolaj::kMainWarehouseName;
    testing_support::WriteFile(dir / "Luna&an.Dat", "\x03\xCE\x07");  // March 1998: no question at start
    testing_support::WriteFile(dir / "Driver.dat", brolaj::ScramblePassword(kShellPassword));
  }
  ~ShellTest() override {
    app.reset();
    brolaj::SetMemorySource(previousSource);
    tv::DoubleDelay = savedDoubleDelay;
    tv::MouseReverse = savedMouseReverse;
    tv::TScreen::mode = savedMode;
    brolaj::PeriodCaption = savedCaption;
    brolaj::CurrentMonth = savedMonth;
    brolaj::CurrentYear = savedYear;
    brolaj::AccessPassword.clear();
    brolaj::UserName = "SINGLE";
    brolaj::MultiUserMode = false;
    brolaj::RestrictedMode = false;
  }

  // Starts the module with `password` as its first parameter.
  brolaj::BrolajApp& Start() {
    brolaj::AccessPassword = password;
    app = std::make_unique<brolaj::BrolajApp>(screen, &video);
    app->Init();
    return *app;
  }
  // Runs the event loop on what the script holds, then disposes of the application the way
  // the program does.
  void RunAndFinish() {
    app->Run();
    app->Done();
    app.reset();
  }
  TWindow* AddWindow(const TRect& bounds, const std::string& title, uint16_t context = hcNoContext) {
    return TProgram::deskTop->Insert(std::make_unique<TestWindow>(bounds, title, context));
  }
  std::string FileText(const std::string& name) { return testing_support::ReadFile(dir / name); }

  std::string password = kShellPassword;
  SizedDisk disk{uint64_t(1) << 40};  // plenty: no disk warning at start
  dos::ScopedFileSystem useDisk;
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  dos::ManualClock clock;
  dos::ScopedClock useClock;
  brolaj::MemorySource previousSource;
  testing_support::ScriptedUserInterface ui;
  const uint16_t savedDoubleDelay = tv::DoubleDelay;
  const bool savedMouseReverse = tv::MouseReverse;
  const tv::ScreenMode savedMode = tv::TScreen::mode;
  const std::string savedCaption = brolaj::PeriodCaption;
  const uint8_t savedMonth = brolaj::CurrentMonth;
  const uint16_t savedYear = brolaj::CurrentYear;
  term::HeadlessBackEnd screen;
  RecordingPalette video;
  std::unique_ptr<brolaj::BrolajApp> app;
};

// The files that every start makes in a new data directory besides the period files: the
// accounting constants, the automatic accounts and the register of warehouses; and the
// session settings that every exit writes.
inline const std::set<std::string>& StartupFiles() {
  static const std::set<std::string> files = {
      "ConstIO.dat", "ConstFur.dat", "ConstCli.dat", "ConstBnk.dat", "ConstAvD.dat", "ConstMF.dat", "AutoCont.dat",
      "Gestiuni.dat", "Gestiuni.ndx", "ScrSaver.dat", "GestCure.dat"};
  return files;
}

inline std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace shell_test
