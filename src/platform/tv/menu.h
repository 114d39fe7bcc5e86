// The contents of a menu: items with a name (the hot key between tildes), the key text shown
// at their right, a key code that reaches them from anywhere, a command and a help context;
// submenus; separator lines. Built with NewItem, NewSubMenu and NewLine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tv/commands.h"

namespace tv {

struct TMenu;

struct TMenuItem {
  std::string name;  // empty for a separator line
  uint16_t command = 0;
  uint16_t keyCode = 0;
  uint16_t helpCtx = hcNoContext;
  std::string param;  // key text, right-aligned in a menu box
  std::shared_ptr<TMenu> subMenu;

  bool IsLine() const { return name.empty(); }
  bool IsSubMenu() const { return subMenu != nullptr; }
};

struct TMenu {
  std::vector<TMenuItem> items;
};

TMenuItem NewItem(std::string name, std::string param, uint16_t keyCode, uint16_t command,
                  uint16_t helpCtx = hcNoContext);
TMenuItem NewSubMenu(std::string name, uint16_t helpCtx, std::vector<TMenuItem> items);
TMenuItem NewLine();

}  // namespace tv
