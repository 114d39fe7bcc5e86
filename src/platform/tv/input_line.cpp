/*
 * Edits a single string through a cursor, a selection and a scroll offset, all counted in
 * characters from the start of the text. Key and mouse handling change these positions and redraw;
 * Draw then maps them to cells, with text in the columns between the two end cells kept for the
 * arrows. Programmatic changes and selection of the view go through SelectAll, which resets
 * cursor, selection and scrolling together. Code that shortens the text must also bring the
 * positions back within it, since they are used directly as string indexes.
 */
#include "platform/tv/input_line.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/text/short_str.h"

namespace tv {
namespace {

constexpr uint8_t kLeftArrow = 0x11;
constexpr uint8_t kRightArrow = 0x10;
constexpr uint8_t kCtrlY = 0x19;  // clears the line

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int32_t maxLen) : TView(bounds), maxLen_(maxLen) {
  // The upper limit comes from the data record, whose length is a single byte.
  if (maxLen < 0 || maxLen > int32_t(text::kShortStrMax)) {
    throw std::logic_error("an input line holds 0 to 255 characters, not " + std::to_string(maxLen));
  }
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
}

const TPalette* TInputLine::GetPalette() const {
  static const TPalette palette{19, 19, 20, 21};
  return &palette;
}

bool TInputLine::CanScroll(int32_t delta) const {
  if (delta < 0) return firstPos_ > 0;
  // The 2 stands for the end cells. With size.x 10 and 9 characters, offset 0 gives 11 > 10, so
  // one can scroll; offset 1 gives 10 and the end shows.
  if (delta > 0) return Length() - firstPos_ + 2 > size.x;
  return false;
}

void TInputLine::Draw() {
  const uint8_t color = MapColor((state & sfFocused) ? 2 : 1);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  const int32_t room = std::max(size.x - 2, 0);
  if (firstPos_ < Length()) {
    b.MoveStr(1, std::string_view(data_).substr(size_t(firstPos_), size_t(room)), color);
  }
  if (CanScroll(1)) b.MoveChar(size.x - 1, kRightArrow, MapColor(4), 1);
  if (state & sfSelected) {
    if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, MapColor(4), 1);
    // Clips the selection to the visible part. Selection 2 to 5 with firstPos_ 3 gives l = 0 and r
    // = 2, which colors cells 1 and 2.
    const int32_t l = std::max(selStart_ - firstPos_, 0);
    const int32_t r = std::min(selEnd_ - firstPos_, room);
    if (l < r) b.MoveChar(l + 1, 0, MapColor(3), r - l);
  }
  WriteLine(0, 0, size.x, 1, b);
  cursor = {curPos_ - firstPos_ + 1, 0};
}

void TInputLine::AdjustFirstPos() {
  firstPos_ = std::min(firstPos_, curPos_);
  // Keeps the cursor column at size.x - 1 or less. With size.x 10 and the cursor at 12, the offset
  // becomes at least 4 and the cursor lands in column 9.
  firstPos_ = std::max(firstPos_, curPos_ - size.x + 2);
  firstPos_ = std::max(firstPos_, 0);
}

// Disabling also moves the cursor and the view back to the start of the text, not just the
// selection.
void TInputLine::SelectAll(bool enable) {
  selStart_ = 0;
  selEnd_ = enable ? Length() : 0;
  curPos_ = selEnd_;
  firstPos_ = std::max(0, curPos_ - size.x + 2);
  DrawView();
}

void TInputLine::SetText(std::string_view text) {
  data_ = text::CutTo(text, size_t(maxLen_));
  SelectAll(true);
}

void TInputLine::SetCurPos(int32_t pos) {
  curPos_ = std::clamp(pos, 0, Length());
  selStart_ = selEnd_ = 0;
  AdjustFirstPos();
  DrawView();
}

void TInputLine::SetCharRange(uint8_t first, uint8_t last) {
  firstChar_ = first;
  lastChar_ = last;
}

bool TInputLine::AcceptsChar(uint8_t ch) const { return ch >= firstChar_ && ch <= lastChar_; }

void TInputLine::DeleteSelection() {
  if (selStart_ < selEnd_) {
    data_.erase(size_t(selStart_), size_t(selEnd_ - selStart_));
    // The cursor may stand at either end of a dragged selection, so it is set to the start, which
    // stays valid after the erase.
    curPos_ = selStart_;
  }
  selStart_ = selEnd_ = 0;
}

int32_t TInputLine::MousePos(const TEvent& event) const {
  const int32_t x = MakeLocal(event.mouse.where).x;
  // Column 1 shows the character at firstPos_: a click in column 4 with offset 3 gives position 6.
  // Clicks past the text land at its end.
  return std::clamp(x - 1 + firstPos_, 0, Length());
}

void TInputLine::TrackMouse(TEvent& event) {
  const int32_t x = MakeLocal(event.mouse.where).x;
  const int32_t delta = x < 1 ? -1 : (x >= size.x - 1 ? 1 : 0);
  if (delta != 0 && CanScroll(delta)) {
    // Held on an arrow: scroll while the button is down.
    do {
      // Checked again on each repeat, so at the end of the text the loop goes on waiting for the
      // release without scrolling further.
      if (CanScroll(delta)) {
        firstPos_ += delta;
        DrawView();
      }
    } while (MouseEvent(event, evMouseAuto));
  } else if (event.mouse.doubleClick) {
    SelectAll(true);
  } else {
    // The anchor is a text position, not a column, so it stays put while the drag scrolls the
    // view. Dragging left of it simply swaps the ends.
    const int32_t anchor = MousePos(event);
    do {
      if (event.what == evMouseAuto) {
        const int32_t mx = MakeLocal(event.mouse.where).x;
        if (mx < 1 && CanScroll(-1)) --firstPos_;
        if (mx >= size.x - 1 && CanScroll(1)) ++firstPos_;
      }
      curPos_ = MousePos(event);
      selStart_ = std::min(anchor, curPos_);
      selEnd_ = std::max(anchor, curPos_);
      DrawView();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
  }
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(state & sfSelected)) return;
  if (event.what == evMouseDown) {
    TrackMouse(event);
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;
  const bool hadSelection = selStart_ < selEnd_;
  switch (event.keyDown.keyCode) {
    case kbLeft:
      if (curPos_ > 0) --curPos_;
      selStart_ = selEnd_ = 0;
      break;
    case kbRight:
      if (curPos_ < Length()) ++curPos_;
      selStart_ = selEnd_ = 0;
      break;
    case kbHome:
      curPos_ = 0;
      selStart_ = selEnd_ = 0;
      break;
    case kbEnd:
      curPos_ = Length();
      selStart_ = selEnd_ = 0;
      break;
    case kbBack:
      if (hadSelection) {
        DeleteSelection();
      } else if (curPos_ > 0) {
        data_.erase(size_t(curPos_ - 1), 1);
        --curPos_;
        // Scrolling back together with the cursor keeps it in the same column while characters
        // before it are deleted.
        if (firstPos_ > 0) --firstPos_;
      }
      break;
    case kbDel:
      if (hadSelection) {
        DeleteSelection();
      } else if (curPos_ < Length()) {
        data_.erase(size_t(curPos_), 1);
      }
      break;
    case kbIns:
      SetState(sfCursorIns, !(state & sfCursorIns));
      break;
    default: {
      const uint8_t ch = event.keyDown.CharCode();
      if (ch == kCtrlY) {
        data_.clear();
        curPos_ = 0;
        selStart_ = selEnd_ = 0;
      } else if (ch >= ' ') {
        // A refused character, or one that finds the line full, is still consumed below and does
        // not reach the owner.
        if (AcceptsChar(ch)) {
          DeleteSelection();
          // Overwrite mode (the block cursor) replaces the character under the cursor.
          if ((state & sfCursorIns) && curPos_ < Length()) data_.erase(size_t(curPos_), 1);
          // The length is tested after the selection or overwritten character is gone, so a full
          // line can still be typed over.
          if (Length() < maxLen_) data_.insert(size_t(curPos_++), 1, char(ch));
        }
      } else {
        return;  // not ours: Enter, Tab, Esc and the like go on to the owner
      }
      break;
    }
  }
  AdjustFirstPos();
  DrawView();
  ClearEvent(event);
}

void TInputLine::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Becoming active or inactive matters only to the selected line. The comparison is with single
  // flags, so a combined mask containing sfSelected does not reselect the text.
  if (aState == sfSelected || (aState == sfActive && (state & sfSelected))) SelectAll(enable);
}

size_t TInputLine::DataSize() { return size_t(maxLen_) + 1; }

void TInputLine::GetData(std::span<uint8_t> rec) {
  CheckDataSize(rec.size());
  text::EncodeFixedStr(rec.data(), data_, size_t(maxLen_));
}

void TInputLine::SetData(std::span<const uint8_t> rec) {
  CheckDataSize(rec.size());
  // The record has room for maxLen_ characters only: with maxLen_ 8, a length byte of 200 reads 8.
  const size_t len = std::min(size_t(rec[0]), size_t(maxLen_));
  data_.assign(reinterpret_cast<const char*>(rec.data()) + 1, len);
  SelectAll(true);
}

}  // namespace tv
