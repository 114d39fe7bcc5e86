// TWindow: a framed group that can be moved, resized, zoomed and closed as its flags allow,
// with a title, a number (1 to 9 reachable by Alt+digit) and one of three palettes. While it
// is selected it enables the window commands; Ctrl-F5 (cmResize) moves it with the arrows
// and resizes it with Shift+arrows, Enter keeps the change and Esc undoes it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/group.h"

namespace tv {

class TFrame;

constexpr uint8_t wfMove = 0x01;
constexpr uint8_t wfGrow = 0x02;
constexpr uint8_t wfClose = 0x04;
constexpr uint8_t wfZoom = 0x08;

constexpr int16_t wnNoNumber = 0;

constexpr int16_t wpBlueWindow = 0;
constexpr int16_t wpCyanWindow = 1;
constexpr int16_t wpGrayWindow = 2;

// The smallest window the user can make.
constexpr TPoint minWinSize{16, 6};

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string title, int16_t number);

  // Closes the window when Valid(cmClose) agrees: it leaves its owner and is disposed of.
  virtual void Close();
  // The title cut to `maxSize` characters.
  virtual std::string GetTitle(int32_t maxSize) const;
  // Switches between the owner's whole extent and the bounds it had before.
  virtual void Zoom();
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  const TPalette* GetPalette() const override;

  uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  int16_t number;
  int16_t palette = wpBlueWindow;
  TFrame* frame = nullptr;
  std::string title;
};

}  // namespace tv
