/*
 * Fills the view by building one row of the pattern and writing it to every row, and grows with
 * its owner's size.
 */
#include "platform/tv/background.h"

namespace tv {

TBackground::TBackground(const TRect& bounds, uint8_t pattern) : TView(bounds), pattern(pattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, pattern, MapColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

const TPalette* TBackground::GetPalette() const {
  static const TPalette palette{1};
  return &palette;
}

}  // namespace tv
