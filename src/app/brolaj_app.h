// BrolajApp: the consolidated-balance module's application on the suite's base: its menu
// bar, its four status-line definitions (chosen by the focused view's help context), the
// command table that hands every menu item and key to the code that owns it, and the idle
// work that keeps the clock, the memory figure and the window commands up to date.
#pragma once

#include <memory>

#include "app/suite_app.h"
#include "tools/sound_signals.h"

namespace brolaj {

class ClockView;
class MemoryView;
class PeriodIndicator;

// The module's number in the suite.
constexpr uint8_t kBrolajModuleId = 11;
// The program title that the about box shows.
constexpr const char* kProgramTitle = "Brolaj (B65.5)";

class BrolajApp : public SuiteApp {
 public:
  BrolajApp(term::BackEnd& backEnd, pc::VideoPalette* video);
  ~BrolajApp() override;

  // The base's start, the stream types, the period indicator, the clock and memory figure
  // over the frame rows with the menu bar built again beneath the clock (the sound signals
  // loaded before it), the firm's data, the multi-user control, the start-up configuration
  // files (asking the period when the firm has none), the number format, the access check
  // (restricted mode when it fails), and the warnings when disk space or memory is short.
  void Init() override;
  // Saves the sound signals to "Noises.dat" and, unless restricted, the session settings,
  // then the base's end.
  void Done() override;
  std::unique_ptr<tv::TMenuBar> InitMenuBar(const tv::TRect& r) override;
  std::unique_ptr<tv::TStatusLine> InitStatusLine(const tv::TRect& r) override;
  void GetEvent(tv::TEvent& event) override;
  // The base's handling, then the command table; every command event is cleared after it.
  void HandleEvent(tv::TEvent& event) override;
  // The screen saver's check (screen_saver.h), with the start's access check to unlock it.
  void NoEventWaiting() override;
  void Idle() override;
  // "Out of memory..." as an error box; the command that ran out is dropped.
  void OutOfMemory() override;

  PeriodIndicator* Period() const { return periodIndicator_; }
  ClockView* Clock() const { return clock_; }
  MemoryView* Memory() const { return memory_; }

 private:
  void CreateIndicators();
  void RegisterWorkStation();
  void CheckStartAccess();
  void RunCommand(uint16_t command);

  ClockView* clock_ = nullptr;
  MemoryView* memory_ = nullptr;
  PeriodIndicator* periodIndicator_ = nullptr;
  SignalMessageSounds messageSounds_;
};

}  // namespace brolaj
