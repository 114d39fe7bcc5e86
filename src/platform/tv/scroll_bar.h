// TScrollBar: a vertical (one column wide) or horizontal bar with an arrow at each end, the
// page areas between and an indicator at the value's position. Clicks on the arrows step by
// arStep, on the page areas by pgStep (repeating while the button is held), and dragging the
// indicator sets the value. A bar with ofPostProcess also takes the keys of its direction
// (arrows, PgUp/PgDn or Ctrl+arrows, Home/End or Ctrl+PgUp/PgDn). Every change of the value
// is broadcast to the owner as cmScrollBarChanged; a click first as cmScrollBarClicked.
#pragma once

#include <cstdint>

#include "platform/tv/view.h"

namespace tv {

// Parts of a scroll bar.
constexpr int32_t sbLeftArrow = 0;
constexpr int32_t sbRightArrow = 1;
constexpr int32_t sbPageLeft = 2;
constexpr int32_t sbPageRight = 3;
constexpr int32_t sbUpArrow = 4;
constexpr int32_t sbDownArrow = 5;
constexpr int32_t sbPageUp = 6;
constexpr int32_t sbPageDown = 7;
constexpr int32_t sbIndicator = 8;

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Entries: page areas, arrows, indicator.
  const TPalette* GetPalette() const override;
  // Called when the value changed; the default broadcasts cmScrollBarChanged.
  virtual void ScrollDraw();
  // The change of the value that a click on `part` makes.
  virtual int32_t ScrollStep(int32_t part) const;

  // Sets all at once: `max` below `min` becomes `min`, the value is kept within them.
  void SetParams(int32_t aValue, int32_t aMin, int32_t aMax, int32_t aPgStep, int32_t aArStep);
  void SetValue(int32_t aValue) { SetParams(aValue, minVal, maxVal, pgStep, arStep); }
  void SetRange(int32_t aMin, int32_t aMax) { SetParams(value, aMin, aMax, pgStep, arStep); }
  void SetStep(int32_t aPgStep, int32_t aArStep) { SetParams(value, minVal, maxVal, aPgStep, aArStep); }

  bool Vertical() const { return size.x == 1; }

  int32_t value = 0;
  int32_t minVal = 0;
  int32_t maxVal = 0;
  int32_t pgStep = 1;
  int32_t arStep = 1;

 private:
  // The length of the bar along its direction (at least 3), and the indicator's position.
  int32_t BarSize() const;
  int32_t GetPos() const;
  int32_t PartAt(TPoint local) const;
  void DragIndicator(TEvent& event);
  // Moves the value by the step of `part`, within the range.
  void StepBy(int32_t part);

  int32_t dragPos_ = -1;  // the indicator's position while it is dragged
};

}  // namespace tv
