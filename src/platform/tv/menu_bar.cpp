/*
 * Lays a menu out along one row and paints it, while TMenuView runs it. GetItemRect alone fixes
 * the layout: painting, hit testing and the place of a submenu's box go by it.
 */
#include "platform/tv/menu_bar.h"

#include <utility>

namespace tv {

TMenuBar::TMenuBar(const TRect& bounds, TMenu menu)
    : TMenuView(bounds, std::make_shared<TMenu>(std::move(menu)), nullptr) {
  growMode = gfGrowHiX;
  options |= ofPreProcess;
}

// Items follow each other from column 1, each its name with one blank on either side.
TRect TMenuBar::GetItemRect(size_t index) {
  // If CStrLen gives 4 and 5 for the first two names, the second item starts at 1 + 4 + 2 = 7 and
  // is 7 wide. An index past the end gives an empty rectangle.
  int32_t x = 1;
  for (size_t i = 0; i < index && i < menu->items.size(); ++i) x += CStrLen(menu->items[i].name) + 2;
  const int32_t width = index < menu->items.size() ? CStrLen(menu->items[index].name) + 2 : 0;
  return TRect(x, 0, x + width, 1);
}

TPoint TMenuBar::SubMenuOrigin(size_t index) {
  return TPoint{origin.x + GetItemRect(index).a.x, origin.y + 1};
}

void TMenuBar::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), size.x);
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const TMenuItem& item = menu->items[i];
    if (item.IsLine()) continue;
    const TRect r = GetItemRect(i);
    // Later items lie farther right, so the first that does not fit ends the row.
    if (r.b.x > size.x) break;
    uint16_t attrs;
    const uint8_t back = ItemColors(item, current == i, attrs);
    b.MoveChar(r.a.x, ' ', back, r.Width());
    b.MoveCStr(r.a.x + 1, item.name, attrs);
  }
  WriteLine(0, 0, size.x, 1, b);
}

}  // namespace tv
