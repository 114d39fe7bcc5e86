/*
 * Keeps windows above a background view and arranges them on request. The group's views are listed
 * back to front, so Tile walks them in reverse to start with the front window, while Cascade takes
 * them as they come. Both collect the visible tileable windows, check that the result fits before
 * moving anything, and then place each with Locate.
 */
#include "platform/tv/desktop.h"

#include <vector>

#include "platform/tv/background.h"

namespace tv {
namespace {

bool Tileable(const TView* p) { return (p->options & ofTileable) && (p->state & sfVisible); }

int32_t IntSqrt(int32_t n) {
  int32_t r = 0;
  while (int64_t(r + 1) * (r + 1) <= n) ++r;
  return r;
}

// Start of part `i` of `count` equal parts of [lo, hi); the last part takes the remainder.
int32_t PartStart(int32_t lo, int32_t hi, int32_t count, int32_t i) {
  // Dividing [0, 80) by 3 gives starts 0, 26 and 52, and the last part is 28 wide. As i == count
  // gives hi, a part's end is the next one's start, with no gaps.
  return i >= count ? hi : lo + ((hi - lo) / count) * i;
}

}  // namespace

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = Insert(std::make_unique<TBackground>(GetExtent(), 0xB0));
}

void TDesktop::ReplaceBackground(std::unique_ptr<TView> replacement) {
  if (background) Delete(background);
  background = Insert(std::move(replacement));
  background->PutInFrontOf(nullptr);
}

void TDesktop::HandleEvent(TEvent& event) {
  // The windows get the command first; only what they leave is handled here.
  TGroup::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      // Valid(cmReleasedFocus) asks whether the focus may leave the current view. The command is
      // consumed even when the answer is no.
      if (Valid(cmReleasedFocus)) SelectNext(false);
      ClearEvent(event);
      break;
    case cmPrev:
      if (current && Valid(cmReleasedFocus)) current->PutInFrontOf(background);
      ClearEvent(event);
      break;
    default: break;
  }
}

void TDesktop::Tile(const TRect& bounds) {
  std::vector<TView*> windows;  // front to back
  for (auto it = SubViews().rbegin(); it != SubViews().rend(); ++it) {
    if (Tileable(*it)) windows.push_back(*it);
  }
  const int32_t n = int32_t(windows.size());
  if (n == 0) return;
  int32_t rows = IntSqrt(n);
  if (n % rows != 0 && n % (rows + 1) == 0) ++rows;
  int32_t cols = n / rows;
  if (rows > cols) std::swap(rows, cols);
  const int32_t leftOver = n - rows * cols;  // columns at the right that take one more row
  // Tested with the tallest column before any window moves, so a refusal leaves the layout whole.
  if (bounds.Width() / cols < 1 || bounds.Height() / (rows + (leftOver > 0 ? 1 : 0)) < 1) return;
  const int32_t plain = (cols - leftOver) * rows;  // windows in the columns of `rows` rows
  for (int32_t i = 0; i < n; ++i) {
    int32_t col, row, rowsHere;
    if (i < plain) {
      col = i / rows;
      row = i % rows;
      rowsHere = rows;
    } else {
      // Seven windows give 2 rows, 3 columns and 1 left over, so plain is 4. Window 5 gets column
      // 2 and row 1 of 3, which in 80 x 23 bounds is (52, 7) to (80, 14).
      col = (cols - leftOver) + (i - plain) / (rows + 1);
      row = (i - plain) % (rows + 1);
      rowsHere = rows + 1;
    }
    const TRect r(PartStart(bounds.a.x, bounds.b.x, cols, col),
                  PartStart(bounds.a.y, bounds.b.y, rowsHere, row),
                  PartStart(bounds.a.x, bounds.b.x, cols, col + 1),
                  PartStart(bounds.a.y, bounds.b.y, rowsHere, row + 1));
    windows[size_t(i)]->Locate(r);
  }
}

void TDesktop::Cascade(const TRect& bounds) {
  std::vector<TView*> windows;  // back to front
  for (TView* p : SubViews()) {
    if (Tileable(p)) windows.push_back(p);
  }
  const int32_t n = int32_t(windows.size());
  if (n == 0) return;
  TPoint min, max;
  // The front window is last in the list and gets the smallest area: three windows in 80 x 23
  // leave it 78 x 21.
  windows.back()->SizeLimits(min, max);
  if (bounds.Width() - (n - 1) < min.x || bounds.Height() - (n - 1) < min.y) return;
  for (int32_t i = 0; i < n; ++i) {
    windows[size_t(i)]->Locate(TRect(bounds.a.x + i, bounds.a.y + i, bounds.b.x, bounds.b.y));
  }
}

}  // namespace tv
