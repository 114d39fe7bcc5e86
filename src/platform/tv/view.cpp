/*
 * Provides the behaviour that views share: bounds relative to an owner, colours, state, focus,
 * dragging and the program's command set. Drawing is deferred: DrawView marks the screen as out of
 * date, and when the screen paints later it calls Draw, whose output goes through WriteBuf. Moves
 * and size changes pass through Locate, which limits them before calling ChangeBounds. Much of the
 * rest climbs the owner chain: coordinates, palettes, event reading and the search for the modal
 * view. The command set and theTopView_ are shared by all views.
 */
#include "platform/tv/view.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tv/group.h"
#include "platform/tv/screen.h"

namespace tv {
namespace {

// The attribute shown for a colour number that no palette defines.
constexpr uint8_t kErrorAttr = 0xCF;

TCommandSet& CurrentCommands() {
  // Built on first use, so it is ready even for a call made while other static objects are being
  // initialised.
  static TCommandSet commands = TView::InitialCommands();
  return commands;
}

// If lo is greater than hi, lo wins; std::clamp would be undefined there.
int32_t Range(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

TView* TView::theTopView_ = nullptr;
bool TView::commandSetChanged = false;
bool TView::showMarkers = false;

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
  // The owner holds a plain pointer to this view and has to drop it before the view is gone.
  if (owner) owner->Detach(this);
  if (theTopView_ == this) theTopView_ = nullptr;
}

void TView::SetBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
}

TRect TView::GlobalBounds() const {
  const TPoint g = MakeGlobal(TPoint{});
  return TRect(g, g + size);
}

// The part of the view inside all its owners and the screen, moved back to the view's own
// coordinates. Views lying in front are not considered; PlaceCursor checks for them separately.
TRect TView::GetClipRect() const {
  TRect clip = GlobalBounds();
  for (const TView* v = owner; v; v = v->owner) clip.Intersect(v->GlobalBounds());
  if (TScreen* screen = TScreen::Current()) clip.Intersect(screen->Extent());
  const TPoint g = MakeGlobal(TPoint{});
  return clip.Move(-g.x, -g.y);
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  const TPoint s = owner ? owner->size : TPoint{};
  auto grow = [this](int32_t& i, int32_t newSize, int32_t d) {
    // The owner already has its new size when this runs, and delta is the change that led to it.
    const int32_t oldSize = newSize - d;
    if ((growMode & gfGrowRel) && oldSize > 0) {
      // Keeps the edge's proportion, rounded: when the owner grows from 80 to 100, an edge at 40
      // moves to (40 * 100 + 40) / 80 = 50. Without gfGrowRel the edge moves by the full 20, to
      // 60.
      i = int32_t((int64_t(i) * newSize + oldSize / 2) / oldSize);
    } else {
      i += d;
    }
  };
  if (growMode & gfGrowLoX) grow(bounds.a.x, s.x, delta.x);
  if (growMode & gfGrowHiX) grow(bounds.b.x, s.x, delta.x);
  if (growMode & gfGrowLoY) grow(bounds.a.y, s.y, delta.y);
  if (growMode & gfGrowHiY) grow(bounds.b.y, s.y, delta.y);
  TPoint min, max;
  SizeLimits(min, max);
  // The limits move the right and bottom edges only; the top-left corner stays where it was put.
  bounds.b.x = bounds.a.x + Range(bounds.Width(), min.x, max.x);
  bounds.b.y = bounds.a.y + Range(bounds.Height(), min.y, max.y);
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = TPoint{};
  max = owner ? owner->size
              : TPoint{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
}

void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + Range(bounds.Width(), min.x, max.x);
  bounds.b.y = bounds.a.y + Range(bounds.Height(), min.y, max.y);
  // Unchanged bounds skip ChangeBounds, which would otherwise redraw and, in a TScroller, set up
  // the bars again.
  if (bounds != GetBounds()) ChangeBounds(bounds);
}

void TView::MoveTo(int32_t x, int32_t y) { Locate(TRect(TPoint{x, y}, TPoint{x, y} + size)); }

void TView::GrowTo(int32_t x, int32_t y) { Locate(TRect(origin, origin + TPoint{x, y})); }

TPoint TView::MakeGlobal(TPoint source) const {
  // Adds up the origins on the way to the root: (3, 0) in a view at (2, 1) inside a window at (10,
  // 5) under a root at (0, 0) becomes (15, 6).
  for (const TView* v = this; v; v = v->owner) source += v->origin;
  return source;
}

TPoint TView::MakeLocal(TPoint source) const {
  for (const TView* v = this; v; v = v->owner) source -= v->origin;
  return source;
}

bool TView::MouseInView(TPoint mouse) const { return GetExtent().Contains(MakeLocal(mouse)); }

bool TView::ContainsMouse(const TEvent& event) const {
  return (state & sfVisible) && MouseInView(event.mouse.where);
}

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

void TView::DrawView() {
  if (!Exposed()) return;
  if (TScreen* screen = TScreen::Current()) screen->Invalidate();
}

bool TView::Exposed() const { return (state & sfExposed) && size.x > 0 && size.y > 0; }

void TView::Show() {
  if (!(state & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (state & sfVisible) SetState(sfVisible, false);
}

const TPalette* TView::GetPalette() const { return nullptr; }

// Translates a palette index step by step through the owners. In a TScroller index 1 becomes 6,
// which is then the index into the palette of the nearest owner that has one; what the last
// palette yields is the screen attribute. An index that is 0 or beyond a palette's end gives
// kErrorAttr.
uint8_t TView::MapColor(uint8_t index) const {
  if (index == 0) return kErrorAttr;
  uint8_t color = index;
  for (const TView* v = this; v; v = v->owner) {
    const TPalette* p = v->GetPalette();
    // A view without a palette passes the number on unchanged.
    if (!p || p->Size() == 0) continue;
    if (color > p->Size()) return kErrorAttr;
    color = (*p)[color];
    if (color == 0) return kErrorAttr;
  }
  return color;
}

uint16_t TView::GetColor(uint16_t color) const {
  uint16_t result = MapColor(uint8_t(color & 0xFF));
  // The high byte holds an optional second colour; 0 means none and is not mapped.
  if (color >> 8) result |= uint16_t(MapColor(uint8_t(color >> 8)) << 8);
  return result;
}

void TView::WriteBuf(int32_t x, int32_t y, int32_t w, int32_t h, std::span<const term::Cell> cells) {
  TScreen* screen = TScreen::Current();
  // Outside a paint the cells are dropped and a repaint is requested instead, so whatever is
  // written must also be reproducible by Draw.
  if (!screen || !screen->Painting()) {
    DrawView();
    return;
  }
  if (w <= 0 || h <= 0) return;
  const TPoint g = MakeGlobal(TPoint{x, y});
  for (int32_t row = 0; row < h; ++row) {
    const size_t start = size_t(row) * size_t(w);
    if (start >= cells.size()) break;
    // The cells may run out before the rectangle is full: 25 cells for 10 by 3 write rows of 10,
    // 10 and 5.
    const int32_t count = int32_t(std::min(size_t(w), cells.size() - start));
    screen->WriteCells(*this, g.x, g.y + row, cells.data() + start, count);
  }
}

void TView::WriteBuf(int32_t x, int32_t y, int32_t w, int32_t h, const TDrawBuffer& buf) {
  WriteBuf(x, y, w, h, buf.Cells());
}

void TView::WriteLine(int32_t x, int32_t y, int32_t w, int32_t h, const TDrawBuffer& buf) {
  // A buffer shorter than w narrows the line rather than being read past its end. The same cells
  // are repeated on all h rows.
  const auto cells = buf.Cells().first(std::min(size_t(std::max(w, 0)), buf.Cells().size()));
  for (int32_t row = 0; row < h; ++row) WriteBuf(x, y + row, int32_t(cells.size()), 1, cells);
}

void TView::WriteStr(int32_t x, int32_t y, std::string_view str, uint8_t color) {
  TDrawBuffer b;
  b.MoveStr(0, str, MapColor(color));
  WriteBuf(x, y, b.Size(), 1, b);
}

void TView::WriteChar(int32_t x, int32_t y, uint8_t c, uint8_t color, int32_t count) {
  TDrawBuffer b;
  b.MoveChar(0, c, MapColor(color), count);
  WriteBuf(x, y, b.Size(), 1, b);
}

void TView::SetCursor(int32_t x, int32_t y) {
  cursor = {x, y};
  DrawView();
}

void TView::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
    // The click that selects a view is used up by that, unless ofFirstClick is set and the focus
    // was obtained. Subclasses calling this first then see evNothing and do nothing more.
    if (!Focus() || !(options & ofFirstClick)) ClearEvent(event);
  }
}

void TView::GetEvent(TEvent& event) {
  if (!owner) throw std::logic_error("a view outside the application has no events to read");
  owner->GetEvent(event);
}

void TView::PutEvent(const TEvent& event) {
  if (!owner) throw std::logic_error("a view outside the application cannot queue events");
  owner->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
  event.what = evNothing;
  // Records who handled the event; Message returns this pointer to its sender.
  event.message.infoPtr = this;
}

// Reads events until one matches the mask or the button is released, and discards the others,
// including keys. False means released, which ends the callers' tracking loops.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    GetEvent(event);
  } while (!(event.what & (mask | evMouseUp)));
  return event.what != evMouseUp;
}

namespace {

void MoveGrow(TView& v, TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
              uint8_t mode) {
  // The size is settled first because the position limits depend on it. With limits from 0 to 80
  // and a width of 20, p.x may run from -19 to 79; dmLimitLoX raises the lower end to 0 and
  // dmLimitHiX brings the upper end down to 60.
  s.x = Range(s.x, minSize.x, maxSize.x);
  s.y = Range(s.y, minSize.y, maxSize.y);
  // Keep at least one cell of the view inside the limits.
  p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
  p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
  if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
  if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
  if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
  if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
  v.Locate(TRect(p, p + s));
}

}  // namespace

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  // While this is set, GetHelpCtx reports hcDragging.
  SetState(sfDragging, true);
  if (event.what == evMouseDown) {
    // The view's origin is relative to its owner, so the mouse position is converted to the same
    // coordinates.
    const TPoint start = owner ? owner->MakeLocal(event.mouse.where) : event.mouse.where;
    if (mode & dmDragMove) {
      // Keeps the grabbed cell under the mouse: with the origin at (10, 5) and a press at (14, 5)
      // the offset is (-4, 0), so a mouse at (20, 8) puts the origin at (16, 8).
      const TPoint offset = origin - start;
      do {
        const TPoint mouse = owner ? owner->MakeLocal(event.mouse.where) : event.mouse.where;
        MoveGrow(*this, mouse + offset, size, limits, minSize, maxSize, mode);
      } while (MouseEvent(event, evMouseMove));
    } else {
      // The bottom-right corner follows the mouse: size (30, 10) pressed at (39, 14) gives (-9,
      // -4), and a mouse at (42, 16) makes the size (33, 12).
      const TPoint offset = size - start;
      do {
        const TPoint mouse = owner ? owner->MakeLocal(event.mouse.where) : event.mouse.where;
        MoveGrow(*this, origin, mouse + offset, limits, minSize, maxSize, mode);
      } while (MouseEvent(event, evMouseMove));
    }
  } else {
    // Key moves take effect at once, so the starting bounds are kept for Esc to restore.
    const TRect saved = GetBounds();
    do {
      do {
        GetEvent(event);
      } while (event.what != evKeyDown);
      TPoint p = origin;
      TPoint s = size;
      // Shift with an arrow resizes if dmDragGrow allows it; otherwise the arrow moves the view,
      // provided dmDragMove is set.
      const bool grow = (mode & dmDragGrow) && (event.keyDown.controlKeyState & kbShift);
      auto change = [&](int32_t dx, int32_t dy) {
        if (grow) {
          s += TPoint{dx, dy};
        } else if (mode & dmDragMove) {
          p += TPoint{dx, dy};
        }
      };
      switch (event.keyDown.keyCode) {
        case kbLeft: change(-1, 0); break;
        case kbRight: change(1, 0); break;
        case kbUp: change(0, -1); break;
        case kbDown: change(0, 1); break;
        case kbCtrlLeft: change(-8, 0); break;
        case kbCtrlRight: change(8, 0); break;
        case kbHome: if (mode & dmDragMove) p.x = limits.a.x; break;
        case kbEnd: if (mode & dmDragMove) p.x = limits.b.x - s.x; break;
        case kbPgUp: if (mode & dmDragMove) p.y = limits.a.y; break;
        case kbPgDn: if (mode & dmDragMove) p.y = limits.b.y - s.y; break;
        default: break;
      }
      MoveGrow(*this, p, s, limits, minSize, maxSize, mode);
    } while (event.keyDown.keyCode != kbEnter && event.keyDown.keyCode != kbEsc);
    if (event.keyDown.keyCode == kbEsc) Locate(saved);
  }
  SetState(sfDragging, false);
}

uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
  // Passes the request to the modal view. The test against this stops that view from calling
  // itself without end.
  if (TView* top = TopView(); top && top != this) top->EndModal(command);
}

void TView::SetState(uint16_t aState, bool enable) {
  if (enable) {
    state |= aState;
  } else {
    state &= uint16_t(~aState);
  }
  if (!owner) {
    DrawView();
    return;
  }
  if (aState & sfVisible) {
    // A view shown in an unexposed owner stays unexposed. Hiding it takes the exposure away as
    // well, through a nested call.
    if (owner->state & sfExposed) SetState(sfExposed, enable);
    // A view just hidden is no longer exposed and its own DrawView does nothing, so the owner asks
    // for the repaint that removes it.
    owner->DrawView();
    // A hidden current view hands the selection on; a window shown comes forward.
    if ((options & ofSelectable) &&
        (enable ? ((options & ofTopSelect) || !owner->current) : owner->current == this)) {
      owner->ResetCurrent();
    }
  }
  if (aState & sfFocused) {
    Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  }
  DrawView();
}

void TView::Select() {
  if (!(options & ofSelectable)) return;
  if (options & ofTopSelect) {
    // Raising the view also selects: PutInFrontOf ends with the owner's ResetCurrent when
    // ofTopSelect is set.
    MakeFirst();
  } else if (owner) {
    owner->SetCurrent(this, TGroup::SelectMode::normalSelect);
  }
}

bool TView::Focus() {
  bool result = true;
  if (!(state & (sfSelected | sfModal)) && owner) {
    // Focus is obtained from the outermost owner inwards, and a refusal at one level stops those
    // below it.
    result = owner->Focus();
    if (result) {
      TView* cur = owner->current;
      // The sibling that would lose the selection may refuse if it has ofValidate, for example
      // while its content is not valid.
      if (!cur || !(cur->options & ofValidate) || cur->Valid(cmReleasedFocus)) {
        Select();
      } else {
        result = false;
      }
    }
  }
  return result;
}

void TView::MakeFirst() {
  if (owner) PutInFrontOf(owner->First());
}

void TView::PutInFrontOf(TView* target) {
  // A target under another owner is ignored; a null target means behind all siblings.
  if (!owner || (target && target->owner != owner)) return;
  auto& views = owner->subviews_;
  if (target != this) {
    views.erase(std::find(views.begin(), views.end(), this));
    // Looked up after the erase, which shifts the positions. Later entries are further in front:
    // in A, B, C, putting C in front of A gives A, C, B.
    auto at = target ? std::find(views.begin(), views.end(), target) + 1 : views.begin();
    views.insert(at, this);
    owner->DrawView();
  }
  if (options & ofTopSelect) owner->ResetCurrent();
}

uint16_t TView::GetHelpCtx() { return (state & sfDragging) ? hcDragging : helpCtx; }

bool TView::Valid(uint16_t) { return true; }

TView* TView::TopView() {
  // An explicitly set top view takes precedence; otherwise the nearest modal view up the owner
  // chain is used, or null if there is none.
  if (theTopView_) return theTopView_;
  TView* p = this;
  while (p && !(p->state & sfModal)) p = p->owner;
  return p;
}

TCommandSet TView::InitialCommands() {
  TCommandSet s = TCommandSet::All();
  // These window commands start disabled and have to be enabled before they can be used.
  s.DisableCmd(TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev});
  return s;
}

bool TView::CommandEnabled(uint16_t command) { return CurrentCommands().Has(command); }

void TView::EnableCommand(uint16_t command) { EnableCommands(TCommandSet{command}); }

void TView::DisableCommand(uint16_t command) { DisableCommands(TCommandSet{command}); }

void TView::EnableCommands(const TCommandSet& commands) {
  // Works on a copy, so that SetCommands can still compare the result with the set in force.
  TCommandSet s = CurrentCommands();
  s.EnableCmd(commands);
  SetCommands(s);
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet s = CurrentCommands();
  s.DisableCmd(commands);
  SetCommands(s);
}

TCommandSet TView::GetCommands() { return CurrentCommands(); }

void TView::SetCommands(const TCommandSet& commands) {
  // Setting an equal set leaves commandSetChanged alone, so no change is signalled without one.
  if (CurrentCommands() == commands) return;
  CurrentCommands() = commands;
  commandSetChanged = true;
}

size_t TView::DataSize() { return 0; }

// Checks the length only: with a DataSize() of 0 the record must be empty, and any other length
// throws.
void TView::GetData(std::span<uint8_t> rec) { CheckDataSize(rec.size()); }

void TView::SetData(std::span<const uint8_t> rec) { CheckDataSize(rec.size()); }

void TView::CheckDataSize(size_t given) {
  const size_t expected = DataSize();
  if (given != expected) {
    throw std::logic_error("data record of " + std::to_string(given) + " bytes for a view of " +
                           std::to_string(expected));
  }
}

TView* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr, int32_t infoInt) {
  // Lets a view without an owner broadcast to it with no check of its own.
  if (!receiver) return nullptr;
  TEvent event;
  event.what = what;
  event.message = {command, infoPtr, infoInt};
  receiver->HandleEvent(event);
  // The event was handled synchronously, and evNothing means that a view cleared it; infoPtr then
  // names that view. An event nobody cleared gives null.
  return event.what == evNothing ? static_cast<TView*>(event.message.infoPtr) : nullptr;
}

}  // namespace tv
