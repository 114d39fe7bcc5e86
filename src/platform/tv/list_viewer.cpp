/*
 * Shows a range of numbered items in one or more columns, filled downwards and then to the right.
 * Subclasses supply the texts; this code keeps `focused`, `topItem` and `range` consistent and
 * mirrors the focus in the vertical scroll bar. Keys, mouse and scroll bar compute a target item
 * and go through FocusItemNum, which clamps it before FocusItem scrolls and redraws. The link with
 * the bar runs both ways, so its change messages are compared with the focus before they are acted
 * on.
 */
#include "platform/tv/list_viewer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/tv/group.h"
#include "platform/tv/scroll_bar.h"

namespace tv {
namespace {

constexpr uint8_t kDivider = 0xB3;  // │ between columns
// Auto-repeat events outside the list before it scrolls by one more item.
constexpr int32_t kAutoScrollEvery = 4;

}  // namespace

const char* const TListViewer::emptyText = "<empty>";

TListViewer::TListViewer(const TRect& bounds, int32_t numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds), hScrollBar(hScrollBar), vScrollBar(vScrollBar), numCols(numCols) {
  // Checked before the divisions by numCols below.
  if (numCols < 1) throw std::logic_error("a list viewer needs at least one column");
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast;
  if (vScrollBar) vScrollBar->SetStep(PageSize(), 1);
  if (hScrollBar) hScrollBar->SetStep(size.x / numCols, 1);
}

const TPalette* TListViewer::GetPalette() const {
  static const TPalette palette{26, 26, 27, 28, 29};
  return &palette;
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // Only the page step depends on the size; the arrow step already set on the bar is kept.
  if (hScrollBar) hScrollBar->SetStep(size.x / numCols, hScrollBar->arStep);
  if (vScrollBar) vScrollBar->SetStep(PageSize(), vScrollBar->arStep);
}

std::string TListViewer::GetText(int32_t, int32_t) { return std::string(); }

bool TListViewer::IsSelected(int32_t item) { return item == focused; }

void TListViewer::SelectItem(int32_t) { Message(owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::Draw() {
  const bool active = GetState(sfSelected | sfActive);
  const uint8_t normalColor = MapColor(active ? 1 : 2);
  const uint8_t focusedColor = MapColor(3);
  const uint8_t selectedColor = MapColor(4);
  const uint8_t dividerColor = MapColor(5);
  const int32_t indent = hScrollBar ? std::max(hScrollBar->value, 0) : 0;
  const int32_t colWidth = ColWidth();
  for (int32_t row = 0; row < size.y; ++row) {
    TDrawBuffer b;
    for (int32_t col = 0; col < numCols; ++col) {
      // With 5 rows and topItem 10, row 2 of column 1 shows item 17. ItemAt does the reverse, so
      // the two must change together.
      const int32_t item = col * size.y + row + topItem;
      const int32_t x = col * colWidth;
      uint8_t color;
      // The focus color wins over the selected color, but only while the list is active; otherwise
      // the focused item is drawn through IsSelected like others.
      if (active && item == focused && range > 0) {
        color = focusedColor;
        cursor = {x + 1 + FocusedCursorOffset(), row};
      } else if (item < range && IsSelected(item)) {
        color = selectedColor;
      } else {
        color = normalColor;
      }
      b.MoveChar(x, ' ', color, colWidth);
      if (item < range) {
        const int32_t room = std::max(colWidth - 2, 0);
        // Asks for the scrolled-off characters as well, then skips them: with room 10 and indent 4
        // it requests 14 and shows the last 10.
        const std::string text = GetText(item, room + indent);
        if (size_t(indent) < text.size()) {
          b.MoveStr(x + 1, std::string_view(text).substr(size_t(indent), size_t(room)), color);
        }
      } else if (row == 0 && col == 0) {
        b.MoveStr(x + 1, emptyText, MapColor(1));
      }
      b.MoveChar(x + colWidth - 1, kDivider, dividerColor, 1);
    }
    WriteLine(0, row, size.x, 1, b);
  }
}

// Does not clamp `item`; FocusItemNum does. The list scrolls only when the item is out of view,
// and with several columns by whole columns so that rows stay aligned.
void TListViewer::FocusItem(int32_t item) {
  focused = item;
  if (size.y <= 0) {
    topItem = item;  // nothing shows: no rows to place the item in
  } else if (item < topItem) {
    topItem = numCols == 1 ? item : item - item % size.y;
  } else if (item >= topItem + size.y * numCols) {
    // One column of 5 rows: item 7 from top 0 gives top 3, the item in the last row. Two columns:
    // item 12 gives 12 - 2 - 5 = 5, putting it in the right column.
    topItem = numCols == 1 ? item - size.y + 1 : item - item % size.y - size.y * (numCols - 1);
  }
  topItem = std::max(topItem, 0);
  // `focused` is already set here, so a change message from the bar finds equal values and does
  // not focus again.
  if (vScrollBar) vScrollBar->SetValue(item);
  DrawView();
}

void TListViewer::FocusItemNum(int32_t item) {
  if (range <= 0) return;
  FocusItem(std::clamp(item, 0, range - 1));
}

void TListViewer::SetRange(int32_t aRange) {
  range = std::max(aRange, 0);
  // An empty list keeps focused at 0, which is not a valid item; hence the `focused < range` tests
  // before an item is used.
  focused = std::clamp(focused, 0, std::max(range - 1, 0));
  topItem = std::clamp(topItem, 0, focused);
  if (vScrollBar) {
    vScrollBar->SetParams(focused, 0, std::max(range - 1, 0), vScrollBar->pgStep, vScrollBar->arStep);
  }
  DrawView();
}

int32_t TListViewer::ItemAt(TPoint local) const {
  // May give a number past the last item when the click is on an empty cell; callers leave the
  // clamping to FocusItemNum.
  return local.y + size.y * (local.x / ColWidth()) + topItem;
}

void TListViewer::TrackMouse(TEvent& event) {
  // Saved now because MouseEvent overwrites the event during the loop.
  const bool doubleClick = event.mouse.doubleClick;
  int32_t newItem = ItemAt(MakeLocal(event.mouse.where));
  int32_t outside = 0;
  do {
    const TPoint local = MakeLocal(event.mouse.where);
    if (GetExtent().Contains(local)) {
      newItem = ItemAt(local);
      // Coming back inside restarts the count, so each new stay outside waits for four auto-repeat
      // events before the first step.
      outside = 0;
    } else if (event.what == evMouseAuto && ++outside % kAutoScrollEvery == 0) {
      // Held outside the list: scroll towards the mouse.
      if (numCols == 1) {
        newItem = focused + (local.y < 0 ? -1 : (local.y >= size.y ? 1 : 0));
      } else {
        // Several columns scroll sideways: a step of size.y items moves the focus one column over
        // in the same row.
        newItem = focused + (local.x < 0 ? -size.y : (local.x >= size.x ? size.y : 0));
      }
    }
    if (newItem != focused && range > 0) FocusItemNum(newItem);
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
  if (range > 0) FocusItemNum(newItem);
  if (doubleClick && focused < range) SelectItem(focused);
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    TrackMouse(event);
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    int32_t newItem = focused;
    // Space chooses the item and leaves newItem alone, so the code below merely focuses the same
    // item again.
    if (event.keyDown.CharCode() == ' ' && focused < range) {
      SelectItem(focused);
    } else {
      switch (event.keyDown.keyCode) {
        case kbUp: newItem = focused - 1; break;
        case kbDown: newItem = focused + 1; break;
        case kbRight:
          // Returns with the event uncleared, so a single-column list leaves the sideways arrows
          // to other views.
          if (numCols == 1) return;
          newItem = focused + size.y;
          break;
        case kbLeft:
          if (numCols == 1) return;
          newItem = focused - size.y;
          break;
        case kbPgDn: newItem = focused + size.y * numCols; break;
        case kbPgUp: newItem = focused - size.y * numCols; break;
        // Home and End move within the visible page; Ctrl+PgUp and Ctrl+PgDn reach the ends of the
        // list.
        case kbHome: newItem = topItem; break;
        case kbEnd: newItem = topItem + size.y * numCols - 1; break;
        case kbCtrlPgDn: newItem = range - 1; break;
        case kbCtrlPgUp: newItem = 0; break;
        default: return;
      }
    }
    // Targets beyond the list are clamped here: Up on item 0 gives -1 and stays at 0. In an empty
    // list nothing moves, yet the key is consumed.
    FocusItemNum(newItem);
    DrawView();
    ClearEvent(event);
  } else if (event.what == evBroadcast && (options & ofSelectable) && event.message.infoPtr &&
             (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
    if (event.message.command == cmScrollBarClicked) {
      Focus();
    } else if (event.message.command == cmScrollBarChanged) {
      if (event.message.infoPtr == vScrollBar && vScrollBar->value != focused) {
        FocusItemNum(vScrollBar->value);
      }
      // Also covers the horizontal bar, whose value Draw reads as the text indent.
      DrawView();
    }
  }
}

void TListViewer::ShowBars() {
  // The bars show only while the list is both active and visible.
  const bool show = GetState(sfActive | sfVisible);
  for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
    if (!bar) continue;
    if (show) {
      bar->Show();
    } else {
      bar->Hide();
    }
  }
}

void TListViewer::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Tests for overlap, so a combined mask also updates the bars; the base call has to come first
  // because ShowBars reads the new state.
  if (aState & (sfSelected | sfActive | sfVisible)) {
    ShowBars();
    DrawView();
  }
}

}  // namespace tv
