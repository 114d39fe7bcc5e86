/*
 * A one-row view that keeps its own copy of the period text and is as wide as that text. Update
 * stores the fresh text before calling Place, because the width and the centring come from it.
 * Draw paints the stored copy only.
 */
#include "data/period_indicator.h"

#include "data/working_period.h"
#include "platform/tv/screen.h"

namespace brolaj {

PeriodIndicator::PeriodIndicator() : tv::TView(tv::TRect(0, 0, 1, 1)), text_("\xDD \xDE") {
  growMode = tv::gfGrowLoY | tv::gfGrowHiY;
  Place();
}

void PeriodIndicator::Draw() {
  tv::TDrawBuffer b;
  const uint8_t color = MapColor(2);
  b.MoveChar(0, ' ', color, size.x);
  b.MoveStr(0, text_, color);
  WriteLine(0, 0, size.x, 1, b);
}

void PeriodIndicator::Update() {
  // Called on every idle pass: a repaint only when the text or the screen changed.
  std::string text = PeriodIndicatorText();
  const tv::TRect before = GetBounds();
  const bool changed = text != text_;
  text_ = std::move(text);
  Place();
  if (changed || GetBounds() != before) DrawView();
}

void PeriodIndicator::Place() {
  const tv::TScreen* screen = tv::TScreen::Current();
  const int32_t width = screen ? screen->Width() : 80;
  const int32_t height = screen ? screen->Height() : 25;
  const int32_t w = int32_t(text_.size());
  // Both halves round down: on 80 columns a 31-character text gets left = 40 - 15 = 25 and fills
  // columns 25 to 55.
  const int32_t left = width / 2 - w / 2;
  const tv::TRect bounds(left, height - 2, left + w, height - 1);
  if (bounds != GetBounds()) ChangeBounds(bounds);
}

}  // namespace brolaj
