/*
 * Adds a window's own reactions to commands, keys and selection to what its group does. The
 * overrides for events, state and size limits call their base first and then apply the window's
 * part. The flags decide both which commands the window enables when it is selected and which of
 * them it obeys when they arrive.
 */
#include "platform/tv/window.h"

#include <utility>
#include <vector>

#include "platform/tv/app_palette.h"
#include "platform/tv/frame.h"

namespace tv {
namespace {

// Builds eight consecutive entries: a `first` of 8 gives 8 to 15.
TPalette WindowPalette(uint8_t first) {
  std::vector<uint8_t> entries;
  for (uint8_t i = 0; i < 8; ++i) entries.push_back(uint8_t(first + i));
  return TPalette(entries);
}

}  // namespace

TWindow::TWindow(const TRect& bounds, std::string title, int16_t number)
    : TGroup(bounds), number(number), title(std::move(title)) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

const TPalette* TWindow::GetPalette() const {
  static const TPalette blue = WindowPalette(kBlueWindowEntries);
  static const TPalette cyan = WindowPalette(kCyanWindowEntries);
  static const TPalette gray = WindowPalette(kGrayWindowEntries);
  switch (palette) {
    case wpCyanWindow: return &cyan;
    case wpGrayWindow: return &gray;
    default: return &blue;
  }
}

std::string TWindow::GetTitle(int32_t maxSize) const {
  return maxSize <= 0 ? std::string() : title.substr(0, size_t(maxSize));
}

void TWindow::Close() {
  if (Valid(cmClose) && owner) owner->Destroy(this);
}

void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  // Only the size is compared, and zoomRect is saved only on the way up, so zooming back cannot
  // overwrite the bounds to return to.
  if (size != max) {
    zoomRect = GetBounds();
    Locate(TRect(TPoint{}, max));
  } else {
    Locate(zoomRect);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = minWinSize;
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  const bool forThis = event.message.infoPtr == nullptr || event.message.infoPtr == this;
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmResize:
        if ((flags & (wfMove | wfGrow)) && owner) {
          TPoint min, max;
          SizeLimits(min, max);
          // wfMove and wfGrow have the same values as dmDragMove and dmDragGrow, so the flags go
          // straight into the mode: a dragMode of 0x20 with both flags gives 0x23.
          DragView(event, uint8_t(dragMode | (flags & (wfMove | wfGrow))), owner->GetExtent(), min, max);
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((flags & wfClose) && forThis) {
          // Cleared first because Close may destroy this object, after which no member may be
          // touched. A modal window is still being run by its caller, so it only queues cmCancel.
          ClearEvent(event);
          if (state & sfModal) {
            PutEvent(TEvent::Command(cmCancel));
          } else {
            Close();
          }
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) && forThis) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default: break;
    }
  } else if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbTab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
             event.message.infoInt == number && number != wnNoNumber && (options & ofSelectable)) {
    Select();
    ClearEvent(event);
  }
}

void TWindow::SetState(uint16_t aState, bool enable) {
  TGroup::SetState(aState, enable);
  if (aState & sfSelected) {
    // This re-enters the override with sfActive alone, which fails the sfSelected test, so the
    // recursion ends there.
    SetState(sfActive, enable);
    TCommandSet commands{cmNext, cmPrev};
    if (flags & (wfGrow | wfMove)) commands.EnableCmd(cmResize);
    if (flags & wfClose) commands.EnableCmd(cmClose);
    if (flags & wfZoom) commands.EnableCmd(cmZoom);
    if (enable) {
      EnableCommands(commands);
    } else {
      DisableCommands(commands);
    }
  }
}

}  // namespace tv
