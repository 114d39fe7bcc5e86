/*
 * Screen updates are lazy: Invalidate only sets a flag, and the next Flush, ReadCell, MoveBlock or
 * BlankBlock repaints the view tree into back_ unless the screen is held. PaintView publishes a
 * paint context around each Draw call, and WriteCells and PaintChild take their clipping from it,
 * so views can write cells only during a paint. Flush compares back_ with front_, the frame last
 * sent, and then places the cursor. Direct edits to back_ last until the next repaint, which
 * starts from blank cells.
 */
#include "platform/tv/screen.h"

#include <algorithm>
#include <stdexcept>

#include "platform/tv/group.h"
#include "platform/tv/view.h"

namespace tv {

TScreen* TScreen::current_ = nullptr;
ScreenMode TScreen::mode = ScreenMode::smColor;
TPoint TScreen::shadowSize{2, 1};
uint8_t TScreen::shadowAttr = 0x08;

TScreen::TScreen(term::BackEnd& backEnd) : backEnd_(backEnd) {
  const term::ScreenSize s = backEnd.Size();
  Resize(s.width, s.height);
  current_ = this;
}

TScreen::~TScreen() {
  // A screen constructed later may have taken over current_; that registration must survive this
  // one's end.
  if (current_ == this) current_ = nullptr;
}

void TScreen::SetRoot(TView* root) {
  root_ = root;
  if (root && !(root->state & sfExposed)) root->SetState(sfExposed, true);
  Invalidate();
}

void TScreen::Resize(int32_t width, int32_t height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  back_.assign(size_t(width_) * size_t(height_), term::Cell{});
  front_.assign(back_.size(), term::Cell{});
  // The blank front_ doesn't describe what the terminal shows, so the next Flush must send every
  // cell.
  frontValid_ = false;
  dirty_ = true;
}

void TScreen::Paint() {
  std::fill(back_.begin(), back_.end(), term::Cell{});
  if (root_) PaintView(root_, TPoint{}, Extent());
  // Cleared after the walk, so an Invalidate made by a Draw asks for no second paint, and a Draw
  // that throws leaves the screen dirty.
  dirty_ = false;
}

void TScreen::PaintView(TView* v, TPoint ownerOrigin, const TRect& ownerClip) {
  if (!(v->state & sfVisible)) return;
  const TPoint origin = ownerOrigin + v->origin;
  const TRect bounds(origin, origin + v->size);
  TRect clip = bounds;
  clip.Intersect(ownerClip);
  if (!clip.IsEmpty()) {
    const PaintContext context{v, origin, clip};
    // Draw may come back here through PaintChild, so the outer context is kept and restored, also
    // on an exception.
    const PaintContext* outer = painting_;
    painting_ = &context;
    try {
      v->Draw();
    } catch (...) {
      painting_ = outer;
      throw;
    }
    painting_ = outer;
  }
  // The shadow lies outside the view's bounds, so it is clipped to the owner's area and drawn even
  // when the view itself is fully clipped.
  if (v->state & sfShadow) PaintShadow(bounds, ownerClip);
}

void TScreen::PaintChild(TView* child) {
  if (!painting_) throw std::logic_error("a subview painted outside a screen update");
  PaintView(child, painting_->origin, painting_->clip);
}

void TScreen::PaintShadow(const TRect& bounds, const TRect& clip) {
  // A right and a bottom strip that don't overlap: bounds (10,5)-(30,9) with shadow size (2,1)
  // give (30,6)-(32,10) and (12,9)-(30,10). Only attributes change, so the characters beneath
  // stay.
  const TRect parts[2] = {
      TRect(bounds.b.x, bounds.a.y + shadowSize.y, bounds.b.x + shadowSize.x, bounds.b.y + shadowSize.y),
      TRect(bounds.a.x + shadowSize.x, bounds.b.y, bounds.b.x, bounds.b.y + shadowSize.y)};
  for (TRect part : parts) {
    part.Intersect(clip);
    part.Intersect(Extent());
    for (int32_t y = part.a.y; y < part.b.y; ++y) {
      for (int32_t x = part.a.x; x < part.b.x; ++x) At(x, y).attr = shadowAttr;
    }
  }
}

void TScreen::WriteCells(const TView& writer, int32_t x, int32_t y, const term::Cell* cells,
                         int32_t count) {
  if (!painting_) return;
  TRect clip = painting_->clip;
  // A view other than the one being painted is also limited to its own rectangle.
  if (&writer != painting_->view) {
    const TPoint g = writer.MakeGlobal(TPoint{});
    clip.Intersect(TRect(g, g + writer.size));
  }
  if (y < clip.a.y || y >= clip.b.y) return;
  // With x 8, count 5 and a clip of columns 10 to 12 (end excluded), cells[2] and cells[3] are
  // written.
  const int32_t from = std::max(x, clip.a.x);
  const int32_t to = std::min(x + count, clip.b.x);
  for (int32_t gx = from; gx < to; ++gx) At(gx, y) = cells[gx - x];
}

void TScreen::Flush() {
  if (dirty_ && !held_) Paint();
  changes_.clear();
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      const size_t i = size_t(y) * size_t(width_) + size_t(x);
      if (!frontValid_ || back_[i] != front_[i]) changes_.push_back({x, y, back_[i]});
    }
  }
  if (!changes_.empty()) backEnd_.Draw(changes_);
  // Updated only once Draw has returned; if it throws, the same cells still count as changed.
  front_ = back_;
  frontValid_ = true;
  PlaceCursor();
}

void TScreen::Redraw() {
  frontValid_ = false;
  dirty_ = true;
  Flush();
}

namespace {

// The view drawn on top at global point `p`, searching down from `v`.
const TView* TopViewAt(const TView* v, TPoint p) {
  if (const auto* g = dynamic_cast<const TGroup*>(v)) {
    const TView* hit = g->FirstThat([p](TView* s) { return (s->state & sfVisible) && s->MouseInView(p); });
    if (hit) return TopViewAt(hit, p);
  }
  return v;
}

}  // namespace

void TScreen::PlaceCursor() {
  const TView* v = root_;
  while (v) {
    const auto* g = dynamic_cast<const TGroup*>(v);
    if (!g || !g->current || !(g->current->state & sfVisible)) break;
    v = g->current;
  }
  if (v && (v->state & (sfCursorVis | sfFocused)) == (sfCursorVis | sfFocused) &&
      v->GetClipRect().Contains(v->cursor)) {
    const TPoint g = v->MakeGlobal(v->cursor);
    // The cursor is hidden when another view covers its position.
    if (TopViewAt(root_, g) == v) {
      backEnd_.SetCursor(g.x, g.y, true, v->state & sfCursorIns);
      return;
    }
  }
  backEnd_.SetCursor(0, 0, false, false);
}

term::Cell TScreen::ReadCell(int32_t x, int32_t y) {
  if (dirty_ && !held_) Paint();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return term::Cell{};
  return At(x, y);
}

void TScreen::MoveBlock(const TRect& source, TPoint dest) {
  // Painting first keeps a pending repaint from wiping out the moved cells at the next Flush.
  if (dirty_ && !held_) Paint();
  TRect src = source;
  src.Intersect(Extent());
  if (src.IsEmpty()) return;
  // The cells are copied out first because writing to an overlapping destination would change
  // source cells not yet read.
  std::vector<term::Cell> block;
  block.reserve(size_t(src.Width()) * size_t(src.Height()));
  for (int32_t y = src.a.y; y < src.b.y; ++y) {
    for (int32_t x = src.a.x; x < src.b.x; ++x) block.push_back(At(x, y));
  }
  // Clipping the source must not shift the picture: source (-2,0)-(3,1) to (10,5) gives shift
  // (12,5), so column 0 lands at 12.
  const TPoint shift = dest + (src.a - source.a) - src.a;
  size_t i = 0;
  for (int32_t y = src.a.y; y < src.b.y; ++y) {
    for (int32_t x = src.a.x; x < src.b.x; ++x, ++i) {
      const TPoint to{x + shift.x, y + shift.y};
      if (Extent().Contains(to)) At(to.x, to.y) = block[i];
    }
  }
}

void TScreen::BlankBlock(const TRect& area, uint8_t attr) {
  if (dirty_ && !held_) Paint();
  TRect r = area;
  r.Intersect(Extent());
  for (int32_t y = r.a.y; y < r.b.y; ++y) {
    for (int32_t x = r.a.x; x < r.b.x; ++x) At(x, y) = term::Cell{' ', attr};
  }
}

}  // namespace tv
