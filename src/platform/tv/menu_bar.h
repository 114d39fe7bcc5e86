// TMenuBar: the top row of the screen with the names of the menus. Alt+letter opens a menu,
// F10 (cmMenu) enters the bar, the arrows move along it and open the boxes below it.
#pragma once

#include <memory>

#include "platform/tv/menu_view.h"

namespace tv {

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, TMenu menu);

  void Draw() override;
  TRect GetItemRect(size_t index) override;
  bool IsBar() const override { return true; }
  TPoint SubMenuOrigin(size_t index) override;
};

}  // namespace tv
