// TStatusLine: the bottom row. Its keys come from the first definition whose help-context
// range holds the help context of the view in front; items without text are hot keys that
// are not shown, and an item marked so is shown only while its command is enabled (the others
// show a disabled command dimmed). A key or a click on an item becomes the item's command, unless the command
// is disabled. Right of the keys it shows Hint(helpCtx). A help context outside every range
// shows no keys and takes no hot keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/tv/view.h"

namespace tv {

struct TStatusItem {
  std::string text;  // with ~highlight~; empty for a hidden hot key
  uint16_t keyCode = 0;
  uint16_t command = 0;
  bool onlyWhenEnabled = false;  // not shown while the command is disabled
};

struct TStatusDef {
  uint16_t min = 0;
  uint16_t max = 0xFFFF;
  std::vector<TStatusItem> items;
};

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Entries: normal, disabled, shortcut, selected, selected disabled, selected shortcut.
  const TPalette* GetPalette() const override;
  // The text shown right of the keys for `helpCtx`; none by default.
  virtual std::string Hint(uint16_t helpCtx);
  // Follows the help context of the view in front (called at idle time and before keys).
  void Update();
  // The items in force (null when no definition covers the help context).
  const std::vector<TStatusItem>* Items() const;

  std::vector<TStatusDef> defs;
  // Columns at the right end that another view covers: the keys and the hint stop before them.
  int32_t rightMargin = 0;

 private:
  void FindItems();
  // The visible item at column x, if any.
  std::optional<size_t> ItemAt(int32_t x) const;

  std::optional<size_t> def_;
  std::optional<size_t> pressed_;
  bool known_ = false;
};

}  // namespace tv
