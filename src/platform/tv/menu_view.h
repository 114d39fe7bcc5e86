// TMenuView: what the menu bar and the menu boxes share. While a menu runs (modally) the
// arrows move between items (Left and Right, in any box, along the bar, opening the next
// menu's box), Enter or an item's letter chooses it, Esc closes one level,
// the mouse points and releases, and an item's key code chooses it from anywhere in the
// menu. Disabled commands are shown greyed and cannot be chosen. The result is the command
// chosen, 0 when the menu was left without one.
#pragma once

#include <memory>
#include <optional>

#include "platform/tv/menu.h"
#include "platform/tv/view.h"

namespace tv {

class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parentMenu);

  uint16_t Execute() override;
  // The help context of the item under the highlight, else the view's own.
  uint16_t GetHelpCtx() override;
  // Entries: normal, disabled, shortcut, selected, selected disabled, selected shortcut.
  const TPalette* GetPalette() const override;
  // Opens the menu on Alt+letter, a mouse press on it or cmMenu (F10), and turns an item's
  // key code into its command.
  void HandleEvent(TEvent& event) override;

  // Item `index`'s rectangle in this view's coordinates.
  virtual TRect GetItemRect(size_t index) = 0;
  virtual bool IsBar() const = 0;
  // Where the box of item `index`'s submenu opens, in the owner's coordinates.
  virtual TPoint SubMenuOrigin(size_t index) = 0;

  // The item whose hot key is `ch` (upper case), skipping lines.
  std::optional<size_t> FindItem(uint8_t ch) const;
  // The item anywhere in the menu and its submenus whose key code is `keyCode`.
  const TMenuItem* FindHotKey(uint16_t keyCode) const;
  static bool Enabled(const TMenuItem& item);

  std::shared_ptr<TMenu> menu;
  TMenuView* parentMenu;
  std::optional<size_t> current;

 protected:
  // Draws one item's text from `x` in the colours its state gives; returns the attribute
  // used for its background.
  uint8_t ItemColors(const TMenuItem& item, bool selected, uint16_t& textAttrs) const;

 private:
  enum class Exit { none, escape, closeAll };
  void Run(TEvent& event);
  std::optional<size_t> ItemAt(TPoint mouse);
  std::optional<size_t> NextItem(std::optional<size_t> from, int step) const;
  TMenuView* TopMenu();

  Exit exit_ = Exit::none;
  std::optional<TEvent> startEvent_;
};

}  // namespace tv
