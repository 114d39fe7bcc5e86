/*
 * Draws clusters of items and turns mouse and keyboard input into two hooks, MovedTo for a new
 * selection and Press for an activation. Column and Row turn item numbers into positions and
 * FindSel goes the other way, so drawing and hit testing share one layout, filled down each column
 * first. The subclasses give value_ its meaning through Mark, Press and MovedTo, and SetValue
 * stores it and redraws.
 */
#include "platform/tv/cluster.h"

#include <algorithm>
#include <utility>

#include "platform/tv/group.h"

namespace tv {
namespace {

// Columns between the start of an item and its text, and between columns of items.
constexpr int32_t kTextOffset = 5;
constexpr int32_t kColumnGap = 6;

uint8_t UpperAscii(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c; }

}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), items_(std::move(items)) {
  // Pre- and post-processing let the cluster see keys while another view has the focus, which its
  // hot keys depend on.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  state |= sfCursorVis;
}

const TPalette* TCluster::GetPalette() const {
  static const TPalette palette{16, 17, 18, 18, 31};
  return &palette;
}

int32_t TCluster::Row(int32_t item) const { return size.y > 0 ? item % size.y : 0; }

int32_t TCluster::Column(int32_t item) const {
  if (size.y <= 0 || item < size.y) return 0;
  // Each column is as wide as its longest text plus the icon and a gap.
  int32_t col = -kColumnGap;
  int32_t width = 0;
  // Starting at -kColumnGap makes the first column come out at 0. With 3 rows and texts 4, 7 and 5
  // long, item 3 adds 7 + 6 and lands at 13. Items past the end count as empty, so callers may ask
  // where the last column ends.
  for (int32_t i = 0; i <= item; ++i) {
    if (i % size.y == 0) {
      col += width + kColumnGap;
      width = 0;
    }
    if (i < Count()) width = std::max(width, CStrLen(items_[size_t(i)]));
  }
  return col;
}

int32_t TCluster::FindSel(TPoint p) const {
  if (!GetExtent().Contains(p)) return -1;
  // Steps a whole column at a time; each is at least kColumnGap wide, so the loop ends. With 3
  // rows and a second column at 13, point (15, 1) stops at i = 3 and gives item 4.
  int32_t i = 0;
  while (p.x >= Column(i + size.y)) i += size.y;
  const int32_t s = i + p.y;
  return s < Count() ? s : -1;
}

void TCluster::DrawBox(std::string_view icon, const uint8_t markers[2]) {
  // The low byte of each pair picks the palette entry of the text, the high byte that of the hot
  // key.
  const uint16_t cNorm = GetColor(0x0301);
  const uint16_t cSel = GetColor(0x0402);
  const uint16_t cDis = GetColor(0x0505);
  const bool disabled = state & sfDisabled;
  for (int32_t row = 0; row < size.y; ++row) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(cNorm & 0xFF), size.x);
    for (int32_t item = row; item < Count(); item += size.y) {
      const int32_t col = Column(item);
      if (col >= size.x) break;
      const uint16_t color =
          disabled ? cDis : ((item == sel_ && (state & sfFocused)) ? cSel : cNorm);
      const int32_t end = std::min(Column(item + size.y), size.x);
      b.MoveChar(col, ' ', uint8_t(color & 0xFF), end - col);
      b.MoveStr(col, icon, uint8_t(color & 0xFF));
      b.PutChar(col + 2, markers[Mark(item) ? 1 : 0]);
      b.MoveCStr(col + kTextOffset, items_[size_t(item)], color);
      if (showMarkers && item == sel_ && (state & sfFocused)) {
        b.PutChar(col, kSpecialChars[0]);
        b.PutChar(end - 1, kSpecialChars[1]);
      }
    }
    WriteLine(0, row, size.x, 1, b);
  }
  cursor = {Column(sel_) + 2, Row(sel_)};
}

void TCluster::MovedTo(int32_t) {}

void TCluster::SetValue(uint16_t value) {
  value_ = value;
  DrawView();
}

void TCluster::MoveSel(int32_t item) {
  sel_ = item;
  MovedTo(sel_);
  DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    // The selection follows the mouse; the item under it at the release is pressed.
    do {
      const int32_t item = FindSel(MakeLocal(event.mouse.where));
      // While the button is held only sel_ changes; MovedTo waits for the release, so radio
      // buttons keep their value during the drag.
      if (item >= 0 && item != sel_) {
        sel_ = item;
        DrawView();
      }
    } while (MouseEvent(event, evMouseMove));
    const int32_t item = FindSel(MakeLocal(event.mouse.where));
    if (item >= 0 && item == sel_) {
      Press(item);
      MoveSel(item);
    }
    ClearEvent(event);
    return;
  }
  // The code below divides by size.y and indexes items_, so an empty or flat cluster must stop
  // here.
  if (event.what != evKeyDown || Count() == 0 || size.y <= 0) return;
  const bool focused = state & sfFocused;
  switch (event.keyDown.keyCode) {
    case kbUp:
      if (!focused) return;
      MoveSel(sel_ > 0 ? sel_ - 1 : Count() - 1);
      ClearEvent(event);
      return;
    case kbDown:
      if (!focused) return;
      MoveSel(sel_ + 1 < Count() ? sel_ + 1 : 0);
      ClearEvent(event);
      return;
    case kbRight: {
      if (!focused) return;
      int32_t s = sel_ + size.y;
      if (s >= Count()) {
        // Past the last column, Right goes on in the next row. With 5 items in 3 rows it visits 0,
        // 3, 1, 4, 2 and then 0 again.
        s = (sel_ + 1) % size.y;
        if (s >= Count()) s = 0;
      }
      MoveSel(s);
      ClearEvent(event);
      return;
    }
    case kbLeft: {
      if (!focused) return;
      int32_t s = sel_;
      if (s > 0) {
        s -= size.y;
        if (s < 0) {
          // To the bottom of the previous row's last column.
          s = ((Count() + size.y - 1) / size.y) * size.y + s - 1;
          // With 5 items in 3 rows, Left from item 1 gives s = -2, then 6 - 2 - 1 = 3, the last
          // column of the row above. That column may be short, hence the clamp to the last item.
          if (s >= Count()) s = Count() - 1;
        }
      } else {
        s = Count() - 1;
      }
      MoveSel(s);
      ClearEvent(event);
      return;
    }
    default: break;
  }
  const uint8_t typed = UpperAscii(event.keyDown.CharCode());
  const bool letterCounts = focused || (owner && owner->phase == TGroup::Phase::phPostProcess);
  for (int32_t i = 0; i < Count(); ++i) {
    const uint8_t hot = HotKey(items_[size_t(i)]);
    // HotKey gives 0 for an item without one; unchecked, it would match a key whose character code
    // is 0.
    if (hot != 0 && (event.keyDown.keyCode == GetAltCode(hot) || (letterCounts && typed == hot))) {
      // If the focus cannot move here, nothing is pressed, but the key is still used up.
      if (Focus()) {
        sel_ = i;
        MovedTo(sel_);
        Press(sel_);
        DrawView();
      }
      ClearEvent(event);
      return;
    }
  }
  if (focused && event.keyDown.CharCode() == ' ') {
    Press(sel_);
    DrawView();
    ClearEvent(event);
  }
}

void TCluster::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & sfSelected) DrawView();
}

size_t TCluster::DataSize() { return 2; }

void TCluster::GetData(std::span<uint8_t> rec) {
  CheckDataSize(rec.size());
  rec[0] = uint8_t(value_ & 0xFF);
  rec[1] = uint8_t(value_ >> 8);
}

void TCluster::SetData(std::span<const uint8_t> rec) {
  CheckDataSize(rec.size());
  SetValue(uint16_t(rec[0] | (rec[1] << 8)));
}

// --- radio buttons ---

void TRadioButtons::Draw() {
  static const uint8_t markers[2] = {' ', 0x07};
  DrawBox(" ( ) ", markers);
}

bool TRadioButtons::Mark(int32_t item) const { return item == value_; }

void TRadioButtons::Press(int32_t item) { SetValue(uint16_t(item)); }

void TRadioButtons::MovedTo(int32_t item) { SetValue(uint16_t(item)); }

void TRadioButtons::SetData(std::span<const uint8_t> rec) {
  TCluster::SetData(rec);
  // A value beyond the items marks none of them, and the selection then stays where it was.
  if (value_ < Count()) sel_ = value_;
}

// --- check boxes ---

void TCheckBoxes::Draw() {
  static const uint8_t markers[2] = {' ', 'X'};
  DrawBox(" [ ] ", markers);
}

bool TCheckBoxes::Mark(int32_t item) const { return item < 16 && (value_ & (1u << item)); }

void TCheckBoxes::Press(int32_t item) {
  // The value has 16 bits, so items from 16 on cannot be toggled. Pressing item 3 with value
  // 0x0001 gives 0x0009.
  if (item < 16) SetValue(uint16_t(value_ ^ (1u << item)));
}

}  // namespace tv
