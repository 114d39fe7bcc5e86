// TListViewer: a list of `range` items shown in one or more columns, each item a line of
// text that the subclass gives. One item has the focus; the arrows, PgUp/PgDn, Home/End,
// Ctrl+PgUp/PgDn and the mouse move it, scrolling the list as needed. The vertical bar (any
// shape: the file chooser's lies under its list) follows the focused item, the horizontal
// bar the indent of the texts. A double click or Space selects the focused item (SelectItem,
// which the default broadcasts to the owner as cmListItemSelected).
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/view.h"

namespace tv {

class TScrollBar;

class TListViewer : public TView {
 public:
  // The bars (not owned, either may be null) are views of the same owner.
  TListViewer(const TRect& bounds, int32_t numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  // Entries: active, inactive, focused, selected, divider.
  const TPalette* GetPalette() const override;

  // Moves the focus to `item` and scrolls it into view.
  virtual void FocusItem(int32_t item);
  // FocusItem with `item` kept within the list.
  void FocusItemNum(int32_t item);
  // The text of `item`, at most `maxLen` characters (drawing asks for what its column shows).
  virtual std::string GetText(int32_t item, int32_t maxLen);
  virtual bool IsSelected(int32_t item);
  // What a double click or Space on `item` does: broadcast cmListItemSelected.
  virtual void SelectItem(int32_t item);
  // The list has `aRange` items now; the focus stays within them.
  void SetRange(int32_t aRange);

  // Shown in the first row of an empty list.
  static const char* const emptyText;

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  int32_t numCols;
  int32_t topItem = 0;
  int32_t focused = 0;
  int32_t range = 0;

 protected:
  // Where the cursor stands in the focused item, from its first character.
  virtual int32_t FocusedCursorOffset() const { return 0; }

 private:
  int32_t ColWidth() const { return size.x / numCols + 1; }
  int32_t PageSize() const { return numCols == 1 ? size.y - 1 : size.y * numCols; }
  int32_t ItemAt(TPoint local) const;
  void ShowBars();
  void TrackMouse(TEvent& event);
};

}  // namespace tv
