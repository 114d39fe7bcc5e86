/*
 * Keeps delta, the scroll position, in step with two optional scroll bars. A bar's broadcast
 * arrives in HandleEvent and goes through ScrollDraw to MoveDelta; ScrollTo and SetLimit go the
 * other way, setting the bars first and then taking over the values they accepted. Both raise
 * drawLock meanwhile, so that changes in two directions end in one redraw by CheckDraw.
 */
#include "platform/tv/scroller.h"

#include <algorithm>

#include "platform/tv/scroll_bar.h"

namespace tv {

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), hScrollBar(hScrollBar), vScrollBar(vScrollBar) {
  options |= ofSelectable;
  eventMask |= evBroadcast;
}

const TPalette* TScroller::GetPalette() const {
  static const TPalette palette{6, 7};
  return &palette;
}

void TScroller::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  ++drawLock;
  // The limit is unchanged, but the bars' ranges and page steps depend on the view's new size.
  SetLimit(limit.x, limit.y);
  --drawLock;
  // The DrawView below is unconditional and covers any redraw marked under the lock.
  drawFlag = false;
  DrawView();
}

void TScroller::CheckDraw() {
  if (drawLock == 0 && drawFlag) {
    drawFlag = false;
    DrawView();
  }
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // An absent bar is a null pointer, so without the null test a broadcast with no infoPtr would
  // match it.
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
      event.message.infoPtr != nullptr &&
      (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
    ScrollDraw();
  }
}

void TScroller::ScrollDraw() { MoveDelta(TPoint{hScrollBar ? hScrollBar->value : delta.x,
                                                vScrollBar ? vScrollBar->value : delta.y}); }

void TScroller::MoveDelta(TPoint d) {
  if (d != delta) {
    // The cursor stays on its cell of the picture: when delta.x goes from 0 to 3, cursor.x goes
    // from 10 to 7.
    cursor += delta - d;
    delta = d;
    if (drawLock != 0) {
      drawFlag = true;
    } else {
      DrawView();
    }
  }
}

TPoint TScroller::Clamped(TPoint d) const {
  // A picture smaller than the view gives an upper bound of 0 rather than a negative one.
  return TPoint{std::clamp(d.x, 0, std::max(limit.x - size.x, 0)),
                std::clamp(d.y, 0, std::max(limit.y - size.y, 0))};
}

void TScroller::ScrollTo(int32_t x, int32_t y) {
  ++drawLock;
  if (hScrollBar) hScrollBar->SetValue(x);
  if (vScrollBar) vScrollBar->SetValue(y);
  // A direction without a bar keeps its position here.
  const TPoint d = Clamped(TPoint{x, y});
  MoveDelta(TPoint{hScrollBar ? hScrollBar->value : d.x, vScrollBar ? vScrollBar->value : d.y});
  --drawLock;
  CheckDraw();
}

void TScroller::SetLimit(int32_t x, int32_t y) {
  limit = {x, y};
  ++drawLock;
  // For 100 columns in a view of 30 the bar runs from 0 to 70 with a page step of 29. If the
  // picture fits, the negative maximum is raised to 0 by SetParams.
  if (hScrollBar) hScrollBar->SetParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
  if (vScrollBar) vScrollBar->SetParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
  const TPoint d = Clamped(delta);
  MoveDelta(TPoint{hScrollBar ? hScrollBar->value : d.x, vScrollBar ? vScrollBar->value : d.y});
  --drawLock;
  CheckDraw();
}

void TScroller::ShowSBar(TScrollBar* bar) {
  if (!bar) return;
  if (GetState(sfActive | sfSelected)) {
    bar->Show();
  } else {
    bar->Hide();
  }
}

void TScroller::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfSelected)) {
    ShowSBar(hScrollBar);
    ShowSBar(vScrollBar);
  }
  if ((aState & sfExposed) && enable) SetLimit(limit.x, limit.y);
}

}  // namespace tv
