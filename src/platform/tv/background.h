// TBackground: the desktop's backdrop, its whole extent filled with one pattern character
// in its colour (the application palette's desktop entry).
#pragma once

#include "platform/tv/view.h"

namespace tv {

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, uint8_t pattern);
  void Draw() override;
  const TPalette* GetPalette() const override;

  uint8_t pattern;
};

}  // namespace tv
