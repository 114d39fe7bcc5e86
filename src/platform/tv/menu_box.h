// TMenuBox: a framed box with the items of one menu under the bar (or beside another box):
// the names at the left, the key texts right-aligned, separator lines across the box.
#pragma once

#include <memory>

#include "platform/tv/menu_view.h"

namespace tv {

class TMenuBox : public TMenuView {
 public:
  TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parentMenu);

  // The bounds of a box for `menu` with its corner at `topLeft`, moved left or up as far as
  // needed to stay inside `within`.
  static TRect BoundsFor(TPoint topLeft, const TMenu& menu, const TRect& within);

  void Draw() override;
  TRect GetItemRect(size_t index) override;
  bool IsBar() const override { return false; }
  TPoint SubMenuOrigin(size_t index) override;
};

}  // namespace tv
