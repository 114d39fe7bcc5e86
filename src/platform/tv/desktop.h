// TDesktop: the area between the menu bar and the status line where windows live, over a
// background. cmNext brings the window at the back forward, cmPrev sends the current one
// behind the others; Tile and Cascade arrange the visible tileable windows in given bounds.
#pragma once

#include <memory>

#include "platform/tv/group.h"

namespace tv {

class TDesktop : public TGroup {
 public:
  // The background is a TBackground with pattern 0xB0 (░).
  explicit TDesktop(const TRect& bounds);

  // Puts `background` (any view) in place of the current one, at the back.
  void ReplaceBackground(std::unique_ptr<TView> background);
  void HandleEvent(TEvent& event) override;
  // n tileable windows in rows x columns, the most equal pair of divisors (rows from the
  // integer square root); the last columns take one more row for the windows left over.
  // Tiles fill `bounds` exactly, the last of each row and column taking the remainder;
  // the front window takes the top-left tile, the next ones follow down each column.
  // Nothing moves when a tile would be less than one column or row.
  void Tile(const TRect& bounds);
  // The back window at the top-left corner of `bounds`, each one nearer the front one
  // column right and one row down, all reaching the bottom-right corner. Nothing moves
  // when the front window would be smaller than its minimum size.
  void Cascade(const TRect& bounds);

  TView* background = nullptr;
};

}  // namespace tv
