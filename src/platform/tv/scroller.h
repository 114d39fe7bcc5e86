// TScroller: a view on a larger picture that its subclass draws: `delta` is the picture's
// cell at the view's top-left corner and `limit` the picture's size. Its scroll bars (either
// may be absent) follow the limit and the view's size, with page steps of one view less one
// row or column; moving a bar moves the view. Subclasses with fixed rows or columns change
// the page steps by overriding SetLimit, which is called again whenever the view is exposed.
#pragma once

#include "platform/tv/view.h"

namespace tv {

class TScrollBar;

class TScroller : public TView {
 public:
  // The bars (not owned) are views of the same owner.
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void ChangeBounds(const TRect& bounds) override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  // Entries: normal text, selected text.
  const TPalette* GetPalette() const override;

  // Follows the bars' values into delta and redraws.
  virtual void ScrollDraw();
  // Moves the view so that (x, y) is its top-left cell, within the limits.
  void ScrollTo(int32_t x, int32_t y);
  // The picture is x columns by y rows; the bars range over what does not fit the view.
  virtual void SetLimit(int32_t x, int32_t y);

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  TPoint delta;
  TPoint limit;

 protected:
  // Redraws unless a change is in progress (drawLock); then once it ends (CheckDraw).
  void CheckDraw();
  int32_t drawLock = 0;
  bool drawFlag = false;

 private:
  void ShowSBar(TScrollBar* bar);
  // Sets delta (moving the cursor with the picture) and redraws or marks for a redraw.
  void MoveDelta(TPoint d);
  // `d` kept within the part of the picture that the view can show.
  TPoint Clamped(TPoint d) const;
};

}  // namespace tv
