/*
 * Runs a menu as nested modal loops, one Execute for each open level. HandleEvent keeps the press
 * or Alt key that opens the menu in startEvent_, and Run has the owner execute the view, whose
 * loop takes that event first. A submenu runs as a TMenuBox with an Execute of its own, which
 * reports back through its result and exit_. An event meant for an outer level is put back in the
 * queue, where the loop that resumes finds it.
 */
#include "platform/tv/menu_view.h"

#include "platform/tv/draw_buffer.h"
#include "platform/tv/group.h"
#include "platform/tv/menu_box.h"

namespace tv {
namespace {

uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c; }

}  // namespace

TMenuView::TMenuView(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parentMenu)
    : TView(bounds), menu(std::move(menu)), parentMenu(parentMenu) {
  // HandleEvent needs broadcasts to learn of cmCommandSetChanged.
  eventMask |= evBroadcast;
}

const TPalette* TMenuView::GetPalette() const {
  static const TPalette palette{2, 3, 4, 5, 6, 7};
  return &palette;
}

bool TMenuView::Enabled(const TMenuItem& item) {
  // A submenu opens whatever its command is; a separator line cannot be chosen.
  return !item.IsLine() && (item.IsSubMenu() || CommandEnabled(item.command));
}

uint8_t TMenuView::ItemColors(const TMenuItem& item, bool selected, uint16_t& textAttrs) const {
  const bool enabled = Enabled(item);
  const uint8_t normal = MapColor(selected ? (enabled ? 4 : 5) : (enabled ? 1 : 2));
  const uint8_t shortcut = enabled ? MapColor(selected ? 6 : 3) : normal;
  // The low byte colours the name and the high byte its hot key: 0x70 and 0x74 give 0x7470. A
  // disabled item has the same colour in both, so its letter does not stand out.
  textAttrs = uint16_t(normal | (shortcut << 8));
  return normal;
}

std::optional<size_t> TMenuView::FindItem(uint8_t ch) const {
  if (ch == 0) return std::nullopt;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const TMenuItem& item = menu->items[i];
    if (!item.IsLine() && HotKey(item.name) == Upper(ch)) return i;
  }
  return std::nullopt;
}

const TMenuItem* TMenuView::FindHotKey(uint16_t keyCode) const {
  // Items without a key have key code 0, so a search for 0 would find one of them.
  if (keyCode == 0) return nullptr;
  struct Search {
    static const TMenuItem* In(const TMenu& m, uint16_t key) {
      for (const TMenuItem& item : m.items) {
        if (item.IsSubMenu()) {
          // Submenus are searched in place, so the first match in menu order wins. Disabled items
          // are found too, which is why callers test Enabled.
          if (const TMenuItem* found = In(*item.subMenu, key)) return found;
        } else if (!item.IsLine() && item.keyCode == key) {
          return &item;
        }
      }
      return nullptr;
    }
  };
  return Search::In(*menu, keyCode);
}

std::optional<size_t> TMenuView::NextItem(std::optional<size_t> from, int step) const {
  const size_t n = menu->items.size();
  if (n == 0) return std::nullopt;
  // Without a starting item the search begins one step outside: with 3 items, step 1 starts from 2
  // and tries 0 first, and step -1 starts from 0 and tries 2.
  size_t i = from ? *from : (step > 0 ? n - 1 : 0);
  for (size_t k = 0; k < n; ++k) {
    // Adding n before subtracting keeps the unsigned index from wrapping below 0. After n steps
    // the search is back at its start, so a lone item finds itself and a menu of lines gives
    // nothing.
    i = step > 0 ? (i + 1) % n : (i + n - 1) % n;
    if (!menu->items[i].IsLine()) return i;
  }
  return std::nullopt;
}

std::optional<size_t> TMenuView::ItemAt(TPoint mouse) {
  const TPoint local = MakeLocal(mouse);
  for (size_t i = 0; i < menu->items.size(); ++i) {
    if (!menu->items[i].IsLine() && GetItemRect(i).Contains(local)) return i;
  }
  return std::nullopt;
}

TMenuView* TMenuView::TopMenu() {
  TMenuView* m = this;
  while (m->parentMenu) m = m->parentMenu;
  return m;
}

uint16_t TMenuView::GetHelpCtx() {
  for (TMenuView* m = this; m; m = m->parentMenu) {
    // An item without a help context takes that of the item that opened its box, going outwards to
    // the bar.
    if (m->current && *m->current < m->menu->items.size()) {
      const uint16_t h = m->menu->items[*m->current].helpCtx;
      if (h != hcNoContext) return h;
    }
  }
  return helpCtx;
}

uint16_t TMenuView::Execute() {
  bool autoSelect = false;  // the current item's submenu opens without being chosen again
  uint16_t result = 0;
  exit_ = Exit::none;
  if (!current) current = NextItem(std::nullopt, 1);
  bool done = false;
  while (!done) {
    bool select = false;
    DrawView();
    TEvent e;
    // The opening event is handled as if it came from inside the menu, so a press or Alt+letter
    // goes straight to its item. After cmMenu there is none, and the first item is just
    // highlighted.
    if (startEvent_) {
      e = *startEvent_;
      startEvent_.reset();
    } else {
      GetEvent(e);
    }
    if (e.what & evMouse) {
      if (MouseInView(e.mouse.where)) {
        const auto hit = ItemAt(e.mouse.where);
        if (hit) current = hit;
        if (e.what == evMouseDown && IsBar()) autoSelect = true;
        // On the bar the press has already opened the submenu, so the release does not choose it
        // again.
        if (e.what == evMouseUp && hit) select = !(IsBar() && menu->items[*hit].IsSubMenu());
      } else if (parentMenu && parentMenu->MouseInView(e.mouse.where) && e.what != evMouseUp) {
        PutEvent(e);  // the menu that opened this one takes over
        done = true;
      } else if (e.what == evMouseDown) {
        exit_ = Exit::closeAll;
        done = true;
      }
    } else if (e.what == evCommand) {
      // A status-line key became a command while the menu was open: the menu closes and
      // the command goes on to the application.
      PutEvent(e);
      exit_ = Exit::closeAll;
      done = true;
    } else if (e.what == evKeyDown) {
      const uint16_t key = e.keyDown.keyCode;
      switch (key) {
        case kbUp:
        case kbDown:
          if (IsBar()) {
            if (key == kbDown) select = true;
          } else {
            current = NextItem(current, key == kbDown ? 1 : -1);
          }
          break;
        case kbLeft:
        case kbRight:
          // Only the bar moves sideways: a box under it closes, and so does every box
          // between, handing the key up until the bar opens its neighbour's box. Under a
          // menu without a bar, Left closes one box. An arrow never chooses an item.
          if (IsBar()) {
            current = NextItem(current, key == kbRight ? 1 : -1);
          } else if (parentMenu && TopMenu()->IsBar()) {
            PutEvent(e);
            done = true;
          } else if (parentMenu && key == kbLeft) {
            exit_ = Exit::escape;
            done = true;
          }
          break;
        case kbHome: current = NextItem(std::nullopt, 1); break;
        case kbEnd: current = NextItem(std::nullopt, -1); break;
        case kbEnter:
          select = true;
          break;
        case kbEsc:
          exit_ = Exit::escape;
          done = true;
          break;
        default: {
          const uint8_t alt = GetAltChar(key);
          if (alt && !IsBar()) {
            // Each box passes the key outwards until the bar gets it and opens the item.
            if (TopMenu()->IsBar() && TopMenu()->FindItem(alt)) {
              PutEvent(e);  // another item of the bar
              done = true;
            }
          } else if (const auto found = FindItem(alt ? alt : e.keyDown.CharCode())) {
            // The highlight moves even to a disabled item, but the Enabled test below keeps it
            // from being chosen.
            current = found;
            select = true;
          } else if (const TMenuItem* hot = TopMenu()->FindHotKey(key); hot && Enabled(*hot)) {
            result = hot->command;
            done = true;
          }
        }
      }
    }
    // `current` is still empty when the menu has no item but lines.
    if (done || !current) continue;
    const TMenuItem& item = menu->items[*current];
    if (item.IsSubMenu() && (select || autoSelect) && owner) {
      const TRect bounds = TMenuBox::BoundsFor(SubMenuOrigin(*current), *item.subMenu, owner->GetExtent());
      TMenuBox box(bounds, item.subMenu, this);
      if (IsBar()) autoSelect = true;  // while a box hangs from the bar, Left and Right open the next
      // The box is a local that outlives ExecView, so its exit_ can still be read afterwards.
      const uint16_t r = owner->ExecView(&box);
      if (r != 0) {
        // A command ends this loop too, and so passes through every open level to Run.
        result = r;
        done = true;
      } else if (box.exit_ == Exit::closeAll) {
        exit_ = Exit::closeAll;
        done = true;
      } else if (box.exit_ == Exit::escape) {
        // Without this the bar would open the box again at once; now Esc leaves just the name
        // highlighted.
        autoSelect = false;
      }
    } else if (select && !item.IsSubMenu() && Enabled(item)) {
      result = item.command;
      done = true;
    }
  }
  // Cleared before drawing, so no highlight remains and the next run starts at the first item.
  current.reset();
  DrawView();
  return result;
}

void TMenuView::Run(TEvent& event) {
  ClearEvent(event);
  if (!owner) return;
  const uint16_t command = owner->ExecView(this);
  // The command is queued, so it reaches the views through the event loop once the menu has ended.
  if (command != 0 && CommandEnabled(command)) PutEvent(TEvent::Command(command));
}

void TMenuView::HandleEvent(TEvent& event) {
  switch (event.what) {
    case evMouseDown:
      if (MouseInView(event.mouse.where)) {
        startEvent_ = event;
        Run(event);
      }
      break;
    case evKeyDown: {
      const uint8_t alt = GetAltChar(event.keyDown.keyCode);
      if (alt && FindItem(alt)) {
        // Copied before Run, which clears the event.
        startEvent_ = event;
        Run(event);
      } else if (const TMenuItem* hot = FindHotKey(event.keyDown.keyCode); hot && Enabled(*hot)) {
        // The key turns into the command in place, without opening the menu; views that get the
        // event after this one see the command.
        event = TEvent::Command(hot->command);
      }
      break;
    }
    case evCommand:
      if (event.message.command == cmMenu) Run(event);
      break;
    case evBroadcast:
      // Greyed items depend on the command set, so a change needs a repaint.
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default: break;
  }
}

}  // namespace tv
