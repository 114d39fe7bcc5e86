// ClockView: the clock at the right end of the menu bar, and the module's seconds pulse:
// each idle pass reads the time of day, and when the second has changed it shows the new
// time and advances SecondsCounter and IdleSeconds.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/view.h"
#include "ui/seconds_counter.h"

namespace brolaj {

class ClockView : public tv::TView {
 public:
  explicit ClockView(const tv::TRect& bounds);

  // Blanks in colour 2 over the row, the time from the first column.
  void Draw() override;
  // "HH:MM:SS".
  virtual std::string FormatTimeStr(int hour, int minute, int second);
  // Called once per idle pass.
  virtual void Update();

  const std::string& TimeStr() const { return timeStr_; }

 private:
  SecondsPulse pulse_;
  std::string timeStr_;
};

// "HH:MM:SS".
std::string FormatTimeStr(int hour, int minute, int second);

// The last 9 columns of the top row of `extent` (the application's).
tv::TRect ClockBounds(const tv::TRect& extent);

}  // namespace brolaj
