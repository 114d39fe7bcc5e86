// The period indicator: one row near the bottom of the screen, centred on its middle
// column, that shows the caption, the working period and the current warehouse
// ("▌SRL ►Mar.1998◄ DEPOZIT CENTRAL▐"). It lives in the application, over the desktop's
// last row, and follows the screen's size when updated.
#pragma once

#include <string>

#include "platform/tv/view.h"

namespace brolaj {

class PeriodIndicator : public tv::TView {
 public:
  // Shows "▌ ▐" until the first Update.
  PeriodIndicator();

  // Fills its row with blanks and writes its text, in colour 2.
  void Draw() override;
  // Takes PeriodIndicatorText(), re-centres itself on the screen's row ScreenHeight - 2 and
  // redraws.
  virtual void Update();

  const std::string& Text() const { return text_; }

 private:
  // Width of the text, centred on the middle column of the screen's row ScreenHeight - 2.
  void Place();

  std::string text_;
};

}  // namespace brolaj
