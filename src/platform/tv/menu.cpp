/*
 * Builds menu items by value, so a whole menu can be written as one nested expression.
 */
#include "platform/tv/menu.h"

#include <utility>

namespace tv {

TMenuItem NewItem(std::string name, std::string param, uint16_t keyCode, uint16_t command,
                  uint16_t helpCtx) {
  TMenuItem item;
  item.name = std::move(name);
  item.param = std::move(param);
  item.keyCode = keyCode;
  item.command = command;
  item.helpCtx = helpCtx;
  return item;
}

TMenuItem NewSubMenu(std::string name, uint16_t helpCtx, std::vector<TMenuItem> items) {
  TMenuItem item;
  item.name = std::move(name);
  item.helpCtx = helpCtx;
  // The list moves into a shared TMenu, so copies of the item share one submenu.
  item.subMenu = std::make_shared<TMenu>(TMenu{std::move(items)});
  return item;
}

TMenuItem NewLine() { return TMenuItem{}; }

}  // namespace tv
