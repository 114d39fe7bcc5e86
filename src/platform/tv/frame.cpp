#include "platform/tv/frame.h"

#include <algorithm>
#include <string>

#include "platform/tv/window.h"

namespace tv {
namespace {

// Box-drawing characters of CP437: single and double lines.
struct Lines {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr Lines kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr Lines kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

TWindow* TFrame::Window() const { return dynamic_cast<TWindow*>(owner); }

const TPalette* TFrame::GetPalette() const {
  static const TPalette palette{1, 1, 2, 2, 3};
  return &palette;
}

void TFrame::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfDragging)) DrawView();
}

void TFrame::Draw() {
  TWindow* w = Window();
  const uint8_t flags = w ? w->flags : 0;
  const bool dragging = state & sfDragging;
  const bool active = (state & sfActive) && !dragging;
  const Lines& lines = active ? kDouble : kSingle;
  const uint8_t frameAttr = dragging ? MapColor(5) : MapColor(active ? 3 : 1);
  const uint8_t titleAttr = MapColor(active ? 4 : 2);
  const uint8_t iconAttr = MapColor(5);
  const int32_t width = size.x;

  TDrawBuffer top;
  top.MoveChar(0, lines.horizontal, frameAttr, width);
  top.PutChar(0, lines.topLeft);
  top.PutChar(width - 1, lines.topRight);
  // The title, with a blank either side, stays between the close icon and the number or
  // zoom icon, centred on the frame as far as that room allows.
  const bool numbered = w && w->number > 0 && w->number < 10;
  const int32_t numberX = (flags & wfZoom) ? width - 7 : width - 3;
  const int32_t leftEnd = (flags & wfClose) ? kCloseIconX + 4 : 2;
  const int32_t rightEnd = numbered ? numberX - 2 : (flags & wfZoom) ? ZoomIconX(width) - 2 : width - 3;
  const int32_t room = rightEnd - leftEnd + 1 - 2;
  if (w && room > 0) {
    const std::string t = w->GetTitle(room);
    if (!t.empty()) {
      const int32_t l = int32_t(t.size());
      const int32_t x = std::clamp((width - l) / 2, leftEnd + 1, rightEnd - l);
      top.MoveChar(x - 1, ' ', titleAttr, 1);
      top.MoveStr(x, t, titleAttr);
      top.MoveChar(x + l, ' ', titleAttr, 1);
    }
  }
  if (numbered) {
    top.PutChar(numberX, uint8_t('0' + w->number));
  }
  if (active && (flags & wfClose)) {
    top.MoveCStr(kCloseIconX, "[~\xFE~]", uint16_t(frameAttr | (iconAttr << 8)));
  }
  if (active && (flags & wfZoom)) {
    TPoint min, max;
    w->SizeLimits(min, max);
    const bool zoomed = w->owner && w->size == max;
    const std::string icon = zoomed ? "[~\x12~]" : "[~\x18~]";
    top.MoveCStr(ZoomIconX(width), icon, uint16_t(frameAttr | (iconAttr << 8)));
  }
  WriteLine(0, 0, width, 1, top);

  TDrawBuffer middle;
  middle.MoveChar(0, ' ', frameAttr, width);
  middle.PutChar(0, lines.vertical);
  middle.PutChar(width - 1, lines.vertical);
  WriteLine(0, 1, width, size.y - 2, middle);

  TDrawBuffer bottom;
  bottom.MoveChar(0, lines.horizontal, frameAttr, width);
  bottom.PutChar(0, lines.bottomLeft);
  bottom.PutChar(width - 1, lines.bottomRight);
  if (active && (flags & wfGrow)) {
    bottom.MoveChar(width - 2, kSingle.horizontal, iconAttr, 1);
    bottom.MoveChar(width - 1, kSingle.bottomRight, iconAttr, 1);
  }
  if (size.y > 1) WriteLine(0, size.y - 1, width, 1, bottom);
}

bool TFrame::TrackIcon(TEvent& event, int32_t iconX) {
  bool inside = true;
  while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    const TPoint m = MakeLocal(event.mouse.where);
    inside = m.y == 0 && m.x >= iconX && m.x < iconX + 3;
  }
  const TPoint m = MakeLocal(event.mouse.where);
  return inside && m.y == 0 && m.x >= iconX && m.x < iconX + 3;
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  TWindow* w = Window();
  if (event.what != evMouseDown || !w) return;
  const TPoint m = MakeLocal(event.mouse.where);
  const bool active = state & sfActive;
  TPoint min, max;
  w->SizeLimits(min, max);
  const TRect limits = w->owner ? w->owner->GetExtent() : GetExtent();
  if (m.y == 0) {
    if (active && (w->flags & wfClose) && m.x >= kCloseIconX && m.x < kCloseIconX + 3) {
      if (TrackIcon(event, kCloseIconX)) PutEvent(TEvent::Command(cmClose, w));
      ClearEvent(event);
    } else if (active && (w->flags & wfZoom) &&
               ((m.x >= ZoomIconX(size.x) && m.x < ZoomIconX(size.x) + 3) || event.mouse.doubleClick)) {
      if (event.mouse.doubleClick || TrackIcon(event, ZoomIconX(size.x))) {
        PutEvent(TEvent::Command(cmZoom, w));
      }
      ClearEvent(event);
    } else if (w->flags & wfMove) {
      w->DragView(event, uint8_t(w->dragMode | dmDragMove), limits, min, max);
      ClearEvent(event);
    }
  } else if (active && (w->flags & wfGrow) && m.y == size.y - 1 && m.x >= size.x - 2) {
    w->DragView(event, uint8_t(w->dragMode | dmDragGrow), limits, min, max);
    ClearEvent(event);
  }
}

}  // namespace tv
