// TStaticText: text that a dialog shows and the user cannot change. A carriage return (0x0D)
// ends a line (a line feed after it is skipped), a byte 0x03 at a line's start centres that
// line and the lines it wraps into, and lines longer than the view wrap at word boundaries
// (a word longer than a whole row is cut). Rows below the text stay blank.
#pragma once

#include <string>

#include "platform/tv/view.h"

namespace tv {

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string text);

  void Draw() override;
  // Entry: the text.
  const TPalette* GetPalette() const override;
  // The text drawn; subclasses may build it when drawn.
  virtual std::string GetText() const;
  // Replaces the text and redraws.
  void SetText(std::string text);

 protected:
  std::string text_;
};

}  // namespace tv
