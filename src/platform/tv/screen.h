// TScreen: the screen's cell buffer between the views and the back end. When a view asks to
// be redrawn the whole tree under the root view is painted again, back to front with
// shadows, into the buffer; Flush then sends the back end only the cells that differ from
// the last frame, and places the cursor of the focused view. Later code reads cells at
// (x, y) and moves or blanks blocks of them; a redraw puts the views' picture back.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/term/back_end.h"
#include "platform/term/cell.h"
#include "platform/tv/geometry.h"

namespace tv {

class TView;

enum class ScreenMode { smColor, smBlackWhite, smMonochrome };

class TScreen {
 public:
  // Takes the back end's size; becomes the current screen until it is destroyed.
  explicit TScreen(term::BackEnd& backEnd);
  ~TScreen();
  TScreen(const TScreen&) = delete;
  TScreen& operator=(const TScreen&) = delete;

  // The screen views draw on; null when there is none.
  static TScreen* Current() { return current_; }

  term::BackEnd& BackEnd() { return backEnd_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  TRect Extent() const { return TRect(0, 0, width_, height_); }

  // The view painted at (0, 0): the application, or a test's group.
  void SetRoot(TView* root);
  TView* Root() const { return root_; }
  // Something changed: paint again at the next Flush.
  void Invalidate() { dirty_ = true; }
  // Paints if needed and sends the changed cells and the cursor to the back end.
  void Flush();
  // Paints everything again and sends every cell, whatever the back end shows now.
  void Redraw();
  // New size (the terminal was resized): buffers are reallocated and a repaint follows.
  void Resize(int32_t width, int32_t height);

  // The cell now at (x, y); a blank for a position off the screen.
  term::Cell ReadCell(int32_t x, int32_t y);
  // Copies the cells of `source` so that its top-left corner lands at `dest` (the two may
  // overlap; parts off the screen are dropped).
  void MoveBlock(const TRect& source, TPoint dest);
  // Fills `area` with blanks of attribute `attr`.
  void BlankBlock(const TRect& area, uint8_t attr);
  // While held, the cells stay as they are moved and blanked: views that change are painted
  // only once it is let go (a screen saver owns the picture meanwhile).
  void Hold(bool held) { held_ = held; }

  // How the screen shows colours, and the shadow that windows and buttons cast.
  static ScreenMode mode;
  static TPoint shadowSize;
  static uint8_t shadowAttr;

  // --- used by the views while they are painted ---
  bool Painting() const { return painting_ != nullptr; }
  // Paints `child` (visible or not) inside the view being painted now.
  void PaintChild(TView* child);
  // Writes one row of cells at global position (x, y), clipped to the view being painted.
  void WriteCells(const TView& writer, int32_t x, int32_t y, const term::Cell* cells, int32_t count);

 private:
  struct PaintContext {
    const TView* view;
    TPoint origin;  // global position of the view's (0, 0)
    TRect clip;     // global rectangle the view may write to
  };

  void Paint();
  void PaintView(TView* v, TPoint ownerOrigin, const TRect& ownerClip);
  void PaintShadow(const TRect& bounds, const TRect& clip);
  void PlaceCursor();
  term::Cell& At(int32_t x, int32_t y) { return back_[size_t(y) * size_t(width_) + size_t(x)]; }

  static TScreen* current_;
  term::BackEnd& backEnd_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<term::Cell> back_;
  std::vector<term::Cell> front_;
  bool frontValid_ = false;
  bool dirty_ = true;
  bool held_ = false;
  TView* root_ = nullptr;
  const PaintContext* painting_ = nullptr;
  std::vector<term::CellChange> changes_;
};

}  // namespace tv
