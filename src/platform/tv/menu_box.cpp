/*
 * Sizes, places and paints the box of one menu. BoundsFor finds the rectangle before the box
 * exists, from the widest item and the number of items; Draw and GetItemRect rely on that size and
 * put item i on row i + 1, inside the frame. TMenuView::Execute passes BoundsFor the point that
 * SubMenuOrigin gives.
 */
#include "platform/tv/menu_box.h"

#include <algorithm>

namespace tv {
namespace {

// Frame characters of CP437: single lines, and the tees of the separator lines.
constexpr uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;
constexpr uint8_t kHorizontal = 0xC4, kVertical = 0xB3, kLeftTee = 0xC3, kRightTee = 0xB4;
constexpr uint8_t kSubMenuMark = 0x10;  // ►

// Width of an item's text: its name, and its key text (or the submenu mark) two apart.
int32_t ItemWidth(const TMenuItem& item) {
  if (item.IsLine()) return 0;
  const int32_t right = item.IsSubMenu() ? 1 : CStrLen(item.param);
  // A name of 4 with a key text of 2 needs 4 + 2 + 2 = 8 columns; without a right part it needs 4.
  return CStrLen(item.name) + (right > 0 ? 2 + right : 0);
}

}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parentMenu)
    : TMenuView(bounds, std::move(menu), parentMenu) {
  state |= sfShadow;
}

TRect TMenuBox::BoundsFor(TPoint topLeft, const TMenu& menu, const TRect& within) {
  int32_t text = 0;
  for (const TMenuItem& item : menu.items) text = std::max(text, ItemWidth(item));
  const int32_t width = text + 4;  // frame, blank, text, blank, frame
  const int32_t height = int32_t(menu.items.size()) + 2;
  TPoint a = topLeft;
  // With 80 columns, a box 20 wide at column 70 moves to 60. A box larger than `within` starts at
  // its left or top edge and runs over the opposite one.
  if (a.x + width > within.b.x) a.x = std::max(within.a.x, within.b.x - width);
  if (a.y + height > within.b.y) a.y = std::max(within.a.y, within.b.y - height);
  return TRect(a, a + TPoint{width, height});
}

TRect TMenuBox::GetItemRect(size_t index) {
  return TRect(1, int32_t(index) + 1, size.x - 1, int32_t(index) + 2);
}

TPoint TMenuBox::SubMenuOrigin(size_t index) {
  // The item's row is origin.y + index + 1, so the new box starts one row below it.
  return TPoint{origin.x + 4, origin.y + int32_t(index) + 2};
}

void TMenuBox::Draw() {
  const uint8_t frame = MapColor(1);
  TDrawBuffer b;
  b.MoveChar(0, kHorizontal, frame, size.x);
  b.PutChar(0, kTopLeft);
  b.PutChar(size.x - 1, kTopRight);
  WriteLine(0, 0, size.x, 1, b);
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const TMenuItem& item = menu->items[i];
    const int32_t y = int32_t(i) + 1;
    TDrawBuffer row;
    if (item.IsLine()) {
      row.MoveChar(0, kHorizontal, frame, size.x);
      row.PutChar(0, kLeftTee);
      row.PutChar(size.x - 1, kRightTee);
    } else {
      uint16_t attrs;
      const uint8_t back = ItemColors(item, current == i, attrs);
      row.MoveChar(0, ' ', back, size.x);
      // The frame is put over the filled row, so the highlight stops short of both edges.
      row.MoveChar(0, kVertical, frame, 1);
      row.MoveChar(size.x - 1, kVertical, frame, 1);
      row.MoveCStr(2, item.name, attrs);
      if (item.IsSubMenu()) {
        row.PutChar(size.x - 3, kSubMenuMark);
      } else if (!item.param.empty()) {
        // In a box 20 wide, a key text of 2 fills columns 16 and 17, leaving a blank before the
        // frame.
        row.MoveStr(size.x - 2 - CStrLen(item.param), item.param, 0);
      }
    }
    WriteLine(0, y, size.x, 1, row);
  }
  b.PutChar(0, kBottomLeft);
  b.PutChar(size.x - 1, kBottomRight);
  WriteLine(0, size.y - 1, size.x, 1, b);
}

}  // namespace tv
