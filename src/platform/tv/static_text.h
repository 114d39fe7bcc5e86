// TStaticText: text that a dialog shows and the user cannot change. A carriage return (0x0D)
// ends a line (a line feed after it is skipped), a byte 0x03 at a line's start centres that
// line and the lines it wraps into, and lines longer than the view wrap at word boundaries
// (a word longer than a whole row is cut). Rows below the text stay blank.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tv/view.h"

namespace tv {

// The rows `text` takes when a TStaticText `width` columns wide shows it (0 for no text).
int32_t WrappedRowCount(std::string_view text, int32_t width);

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
