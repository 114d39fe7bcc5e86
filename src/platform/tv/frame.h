// TFrame: the border of a window. It shows the title centred on the top row, the window
// number, and, on the active window as its flags allow, the close icon, the zoom icon and
// the resize corner: double lines when active, single lines when passive or dragged. A
// press on the top row moves the window, on the corner resizes it, on an icon acts.
#pragma once

#include "platform/tv/view.h"

namespace tv {

class TWindow;

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  // Entries: passive frame, passive title, active frame, active title, icons.
  const TPalette* GetPalette() const override;

  // Columns of the icons on the top row of a frame `width` wide.
  static constexpr int32_t kCloseIconX = 2;
  static int32_t ZoomIconX(int32_t width) { return width - 5; }

 private:
  TWindow* Window() const;
  // Tracks the mouse pressed on an icon; true when it is released on the icon.
  bool TrackIcon(TEvent& event, int32_t iconX);
};

}  // namespace tv
