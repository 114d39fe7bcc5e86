/*
 * Draws one row of command keys with an optional hint, and turns clicks and key presses into
 * commands. Update copies the front view's help context into helpCtx, and FindItems turns that
 * into an index into defs through which drawing, hit testing and key handling reach the items.
 * Draw and ItemAt walk the items with the same widths and the same stop test, so a change to the
 * layout of one must be made in the other.
 */
#include "platform/tv/status_line.h"

#include <algorithm>
#include <utility>

#include "platform/tv/draw_buffer.h"

namespace tv {
namespace {

bool Shown(const TStatusItem& item) {
  return !item.text.empty() && (!item.onlyWhenEnabled || TView::CommandEnabled(item.command));
}

}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), defs(std::move(defs)) {
  // Key presses come here before the focused view gets them, so a hot key wins over the same key
  // there.
  options |= ofPreProcess;
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  FindItems();
}

const TPalette* TStatusLine::GetPalette() const {
  static const TPalette palette{2, 3, 4, 5, 6, 7};
  return &palette;
}

std::string TStatusLine::Hint(uint16_t) { return std::string(); }

const std::vector<TStatusItem>* TStatusLine::Items() const {
  return def_ ? &defs[*def_].items : nullptr;
}

// The first range that holds helpCtx wins, so a definition covering 0 to 0xFFFF hides those after
// it.
void TStatusLine::FindItems() {
  def_.reset();
  for (size_t i = 0; i < defs.size(); ++i) {
    if (helpCtx >= defs[i].min && helpCtx <= defs[i].max) {
      def_ = i;
      break;
    }
  }
}

void TStatusLine::Update() {
  TView* top = TopView();
  const uint16_t h = top ? top->GetHelpCtx() : hcNoContext;
  // known_ lets the first call through even when the context equals the initial helpCtx; later
  // calls with the same context cost no redraw.
  if (known_ && h == helpCtx) return;
  known_ = true;
  helpCtx = h;
  FindItems();
  DrawView();
}

// Visible items follow each other from column 0, each its text with a blank on either side.
std::optional<size_t> TStatusLine::ItemAt(int32_t x) const {
  const auto* items = Items();
  if (!items) return std::nullopt;
  int32_t at = 0;
  for (size_t i = 0; i < items->size(); ++i) {
    const TStatusItem& item = (*items)[i];
    if (!Shown(item)) continue;
    const int32_t width = CStrLen(item.text) + 2;
    // With 80 columns and a margin of 10 the limit is 71: an item may end in column 70, the first
    // covered one, as only its blank lies there.
    if (at + width > std::min(size.x, size.x - rightMargin + 1)) break;  // not drawn
    if (x >= at && x < at + width) return i;
    at += width;
  }
  return std::nullopt;
}

void TStatusLine::Draw() {
  const uint8_t normal = MapColor(1);
  TDrawBuffer b;
  b.MoveChar(0, ' ', normal, size.x);
  const int32_t end = std::max(size.x - rightMargin, 0);
  int32_t x = 0;
  if (const auto* items = Items()) {
    for (size_t i = 0; i < items->size(); ++i) {
      const TStatusItem& item = (*items)[i];
      if (!Shown(item)) continue;
      const int32_t width = CStrLen(item.text) + 2;
      if (x + width > std::min(size.x, end + 1)) break;  // its closing blank may lie in the margin
      const bool enabled = CommandEnabled(item.command);
      const bool selected = pressed_ == i;
      const uint8_t back = MapColor(selected ? (enabled ? 4 : 5) : (enabled ? 1 : 2));
      const uint8_t shortcut = enabled ? MapColor(selected ? 6 : 3) : back;
      b.MoveChar(x, ' ', back, width);
      // The low byte colours the plain text and the high byte the ~highlighted~ part.
      b.MoveCStr(x + 1, item.text, uint16_t(back | (shortcut << 8)));
      x += width;
    }
  }
  // The separator takes two columns and the hint needs at least one. With x 60 and end 70 the hint
  // starts at column 62 and is cut to 8 characters.
  if (x < end - 2) {
    const std::string hint = Hint(helpCtx);
    if (!hint.empty()) {
      b.MoveStr(x, "\xB3 ", normal);
      b.MoveStr(x + 2, std::string_view(hint).substr(0, size_t(end - x - 2)), normal);
    }
  }
  WriteLine(0, 0, size.x, 1, b);
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      std::optional<size_t> item;
      do {
        item = MouseInView(event.mouse.where) ? ItemAt(MakeLocal(event.mouse.where).x) : std::nullopt;
        if (item != pressed_) {
          pressed_ = item;
          DrawView();
        }
      } while (MouseEvent(event, evMouseMove));
      // The button may be released away from the last move, so the item is looked up again; a
      // release off the items gives no command.
      item = MouseInView(event.mouse.where) ? ItemAt(MakeLocal(event.mouse.where).x) : std::nullopt;
      pressed_.reset();
      DrawView();
      if (item && CommandEnabled((*Items())[*item].command)) {
        PutEvent(TEvent::Command((*Items())[*item].command));
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      if (const auto* items = Items()) {
        for (const TStatusItem& item : *items) {
          if (item.keyCode == event.keyDown.keyCode && CommandEnabled(item.command)) {
            // The key event itself becomes the command, so whoever handles the event next sees the
            // command and not the key.
            event = TEvent::Command(item.command);
            return;
          }
        }
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default: break;
  }
}

}  // namespace tv
