// SuiteApp: the base application that every module of the suite is built on. It brings up
// the screen and the suite's desktop, restores the user's colours (the palette file named in
// the settings file), mouse settings and input-line histories at start, and writes them back
// at the end. Failures with these files leave the built-in values and are reported nowhere.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/device_activity.h"
#include "platform/pc/video_palette.h"
#include "platform/tv/application.h"
#include "tools/palette_file.h"

namespace brolaj {

// The module's number in the suite, set by the module's application before Init: it
// chooses the history file.
extern uint8_t ModuleId;
// Loop rounds per hundredth of a second, measured at start for the suite's timed waits.
extern int32_t LoopSpeed;
// Loop rounds per hundredth of a second: a count to 1,000,000 timed on the monotonic clock.
int32_t MeasureLoopSpeed();

// "Hist" + the module number + ".dat".
std::string HistoryFileName(uint8_t moduleId);

namespace detail {
// Holds the device reader so that it exists before the application that reads through it.
struct DeviceReader {
  explicit DeviceReader(term::BackEnd& devices) : reader(devices) {}
  DeviceActivity reader;
};
}  // namespace detail

class SuiteApp : private detail::DeviceReader, public tv::TApplication {
 public:
  // `video` (not owned, may be null) programs the colour registers.
  SuiteApp(term::BackEnd& backEnd, pc::VideoPalette* video);

  // The screen, the saved settings and colours, desktop, status line and menu bar, and the
  // histories, in that order.
  void Init() override;
  // Disposes of desktop, status line and menu bar, then writes the palette file, the
  // settings file and the history file.
  virtual void Done();
  // The suite's desktop over the application's extent without its first and last rows.
  std::unique_ptr<tv::TDesktop> InitDesktop(const tv::TRect& r) override;
  // What programs the colour registers; may be null.
  pc::VideoPalette* Video() const { return video_; }

 private:
  void ReadSettings();
  void ReadPalette();
  void LoadHistory();
  bool Monochrome() const { return paletteKind == tv::AppPaletteKind::apMonochrome; }

  pc::VideoPalette* video_;
};

}  // namespace brolaj
