/*
 * Turns mouse and key input into a value between minVal and maxVal and draws that value as an
 * indicator between two arrows. Clicks, keys and drags end in SetValue and so in SetParams, the
 * one place that limits the value, redraws and reports a change through ScrollDraw. GetPos maps
 * the value to a cell and DragIndicator maps a cell back to a value. Draw and PartAt rely on the
 * same layout, so they must change together.
 */
#include "platform/tv/scroll_bar.h"

#include <algorithm>

#include "platform/tv/group.h"

namespace tv {
namespace {

// Up or left arrow, down or right arrow, page area, indicator, page area of an empty range.
constexpr uint8_t kVerticalChars[5] = {0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
constexpr uint8_t kHorizontalChars[5] = {0x11, 0x10, 0xB1, 0xFE, 0xB2};

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  // A vertical bar keeps to the owner's right edge and stretches in height; a horizontal one keeps
  // to the bottom edge and stretches in width.
  growMode = Vertical() ? uint8_t(gfGrowLoX | gfGrowHiX | gfGrowHiY)
                        : uint8_t(gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

const TPalette* TScrollBar::GetPalette() const {
  static const TPalette palette{4, 5, 5};
  return &palette;
}

int32_t TScrollBar::BarSize() const { return std::max(Vertical() ? size.y : size.x, 3); }

// Spreads the range over cells 1 to BarSize() - 2, rounding to the nearest. For a bar of 13 cells,
// range 0 to 100 and value 50 this gives (50 * 10 + 50) / 100 + 1 = 6. An empty range returns
// early, as it would divide by zero.
int32_t TScrollBar::GetPos() const {
  const int64_t range = int64_t(maxVal) - minVal;
  if (range == 0) return 1;
  return int32_t(((int64_t(value) - minVal) * (BarSize() - 3) + (range >> 1)) / range + 1);
}

void TScrollBar::Draw() {
  const uint8_t* chars = Vertical() ? kVerticalChars : kHorizontalChars;
  const int32_t s = BarSize() - 1;
  TDrawBuffer b;
  b.MoveChar(0, chars[0], MapColor(2), 1);
  if (maxVal == minVal) {
    b.MoveChar(1, chars[4], MapColor(1), s - 1);
  } else {
    b.MoveChar(1, chars[2], MapColor(1), s - 1);
    // During a drag the value is still the old one, so the indicator is drawn at dragPos_ instead.
    b.MoveChar(dragPos_ >= 0 ? dragPos_ : GetPos(), chars[3], MapColor(3), 1);
  }
  b.MoveChar(s, chars[1], MapColor(2), 1);
  if (Vertical()) {
    WriteBuf(0, 0, 1, size.y, b);
  } else {
    WriteBuf(0, 0, size.x, 1, b);
  }
}

void TScrollBar::ScrollDraw() { Message(owner, evBroadcast, cmScrollBarChanged, this); }

// Bit 1 of the part selects the page step and bit 0 the forward direction. The vertical parts are
// the horizontal ones plus 4, which leaves both bits alone: sbPageDown (7) gives +pgStep,
// sbUpArrow (4) gives -arStep.
int32_t TScrollBar::ScrollStep(int32_t part) const {
  const int32_t step = (part & 2) ? pgStep : arStep;
  return (part & 1) ? step : -step;
}

void TScrollBar::SetParams(int32_t aValue, int32_t aMin, int32_t aMax, int32_t aPgStep,
                           int32_t aArStep) {
  // Must precede the clamp, which requires a lower bound no greater than the upper one.
  aMax = std::max(aMax, aMin);
  aValue = std::clamp(aValue, aMin, aMax);
  const int32_t oldValue = value;
  if (value != aValue || minVal != aMin || maxVal != aMax) {
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    DrawView();
    // The new fields are stored by now, so a receiver reads the new value. A change of the range
    // alone redraws without a broadcast.
    if (oldValue != aValue) ScrollDraw();
  }
  pgStep = aPgStep;
  arStep = aArStep;
}

int32_t TScrollBar::PartAt(TPoint local) const {
  if (!GetExtent().Contains(local)) return -1;
  const int32_t mark = Vertical() ? local.y : local.x;
  const int32_t s = BarSize() - 1;
  int32_t part;
  // With 13 cells and the indicator at 6, cell 0 is the left arrow, 1 to 5 page left, 7 to 11 page
  // right and 12 the right arrow.
  if (mark == GetPos() && maxVal != minVal) {
    part = sbIndicator;
  } else {
    if (mark < 1) {
      part = sbLeftArrow;
    } else if (mark < GetPos()) {
      part = sbPageLeft;
    } else if (mark < s) {
      part = sbPageRight;
    } else {
      part = sbRightArrow;
    }
    if (Vertical()) part += 4;
  }
  return part;
}

void TScrollBar::StepBy(int32_t part) {
  // The sum is taken in 64 bits, so a step near the ends of int32_t cannot overflow before it is
  // clamped.
  SetValue(int32_t(std::clamp<int64_t>(int64_t(value) + ScrollStep(part), minVal, maxVal)));
}

void TScrollBar::DragIndicator(TEvent& event) {
  const int32_t s = BarSize() - 1;
  do {
    const TPoint local = MakeLocal(event.mouse.where);
    dragPos_ = std::clamp(Vertical() ? local.y : local.x, 1, std::max(s - 1, 1));
    DrawView();
  } while (MouseEvent(event, evMouseMove));
  // The number of steps between the first and last indicator cells. With 13 cells it is 10, and
  // position 6 in a range of 0 to 100 gives (5 * 100 + 5) / 10 = 50. A bar of 3 cells has no track
  // and keeps its value.
  const int32_t track = s - 2;
  const int32_t pos = dragPos_;
  dragPos_ = -1;
  if (track > 0) {
    SetValue(int32_t((int64_t(pos - 1) * (int64_t(maxVal) - minVal) + (track >> 1)) / track + minVal));
  }
  // Needed even if the value stayed the same, because the indicator returns from dragPos_ to
  // GetPos().
  DrawView();
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    Message(owner, evBroadcast, cmScrollBarClicked, this);
    const int32_t clicked = PartAt(MakeLocal(event.mouse.where));
    if (clicked == sbIndicator) {
      DragIndicator(event);
    } else if (clicked >= 0) {
      // Steps at the press and at every repeat while the mouse stays on the same part.
      do {
        // StepBy moves the indicator, so the part is looked up again: paging stops once the
        // indicator reaches the mouse.
        if (PartAt(MakeLocal(event.mouse.where)) == clicked) StepBy(clicked);
      } while (MouseEvent(event, evMouseAuto));
    }
    ClearEvent(event);
  } else if (event.what == evKeyDown && (state & sfVisible)) {
    int32_t part = -1;
    int32_t target = value;
    const uint16_t key = event.keyDown.keyCode;
    if (Vertical()) {
      switch (key) {
        case kbUp: part = sbUpArrow; break;
        case kbDown: part = sbDownArrow; break;
        case kbPgUp: part = sbPageUp; break;
        case kbPgDn: part = sbPageDown; break;
        case kbCtrlPgUp: target = minVal; break;
        case kbCtrlPgDn: target = maxVal; break;
        // Returning without ClearEvent leaves a key the bar does not use to other views.
        default: return;
      }
    } else {
      switch (key) {
        case kbLeft: part = sbLeftArrow; break;
        case kbRight: part = sbRightArrow; break;
        case kbCtrlLeft: part = sbPageLeft; break;
        case kbCtrlRight: part = sbPageRight; break;
        case kbHome: target = minVal; break;
        case kbEnd: target = maxVal; break;
        default: return;
      }
    }
    if (part >= 0) {
      StepBy(part);
    } else {
      SetValue(target);
    }
    ClearEvent(event);
  }
}

}  // namespace tv
