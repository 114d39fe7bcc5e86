#include "platform/tv/history.h"

#include <algorithm>

#include "platform/tv/history_list.h"
#include "platform/tv/input_line.h"
#include "platform/tv/scroll_bar.h"

namespace tv {

// --- the list of the pop-up ---

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               uint16_t historyId, const std::string& current)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), historyId_(historyId) {
  SetRange(HistoryCount(historyId_));
  if (range > 1 && GetText(0, 255) == current) FocusItem(1);
  if (hScrollBar) {
    int32_t widest = 0;
    for (int32_t i = 0; i < range; ++i) widest = std::max(widest, int32_t(GetText(i, 255).size()));
    // The text of a one-column list shows size.x - 1 characters from column 1.
    hScrollBar->SetRange(0, std::max(0, widest - (size.x - 1)));
  }
}

const TPalette* THistoryViewer::GetPalette() const {
  static const TPalette palette{6, 6, 7, 6, 6};
  return &palette;
}

std::string THistoryViewer::GetText(int32_t item, int32_t maxLen) {
  // The store keeps the oldest text first; the list shows the newest first.
  const int32_t count = HistoryCount(historyId_);
  if (item < 0 || item >= count || maxLen <= 0) return std::string();
  return HistoryStr(historyId_, count - 1 - item).substr(0, size_t(maxLen));
}

void THistoryViewer::SelectItem(int32_t) { EndModal(cmOK); }

void THistoryViewer::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter) {
    EndModal(cmOK);
    ClearEvent(event);
  } else if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
             (event.what == evCommand && event.message.command == cmCancel)) {
    EndModal(cmCancel);
    ClearEvent(event);
  } else {
    TListViewer::HandleEvent(event);
  }
}

// --- the pop-up window ---

THistoryWindow::THistoryWindow(const TRect& bounds, uint16_t historyId, const std::string& current)
    : TWindow(bounds, std::string(), wnNoNumber) {
  flags = wfClose;
  auto vBar = std::make_unique<TScrollBar>(TRect(size.x - 1, 1, size.x, size.y - 1));
  vBar->options |= ofPostProcess;
  auto hBar = std::make_unique<TScrollBar>(TRect(2, size.y - 1, size.x - 2, size.y));
  hBar->options |= ofPostProcess;
  TScrollBar* v = Insert(std::move(vBar));
  TScrollBar* h = Insert(std::move(hBar));
  TRect r = GetExtent();
  r.Grow(-1, -1);
  viewer_ = Insert(std::make_unique<THistoryViewer>(r, h, v, historyId, current));
}

const TPalette* THistoryWindow::GetPalette() const {
  static const TPalette palette{19, 19, 21, 24, 23, 19, 20};
  return &palette;
}

std::string THistoryWindow::GetSelection() { return viewer_->GetText(viewer_->focused, 255); }

// --- the button ---

THistory::THistory(const TRect& bounds, TInputLine* link, uint16_t historyId)
    : TView(bounds), link_(link), historyId_(historyId) {
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

const TPalette* THistory::GetPalette() const {
  static const TPalette palette{22, 23};
  return &palette;
}

void THistory::Draw() {
  TDrawBuffer b;
  b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
  WriteLine(0, 0, size.x, size.y, b);
}

std::unique_ptr<THistoryWindow> THistory::InitHistoryWindow(const TRect& bounds) {
  auto w = std::make_unique<THistoryWindow>(bounds, historyId_, link_->Text());
  w->helpCtx = link_->helpCtx;
  return w;
}

void THistory::RecordHistory(const std::string& text) { HistoryAdd(historyId_, text); }

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!link_ || !owner) return;
  const bool open = event.what == evMouseDown ||
                    (event.what == evKeyDown && event.keyDown.keyCode == kbDown &&
                     (link_->state & sfFocused));
  if (open) {
    if (!link_->Focus()) {
      ClearEvent(event);
      return;
    }
    RecordHistory(link_->Text());
    // Over the line: one column wider on each side, from the row above it, 6 rows of texts.
    TRect r = link_->GetBounds();
    r.a.x--;
    r.b.x++;
    r.a.y--;
    r.b.y += 7;
    r.Intersect(owner->GetExtent());
    r.b.y--;
    std::unique_ptr<THistoryWindow> window = InitHistoryWindow(r);
    if (owner->ExecView(window.get()) == cmOK) link_->SetText(window->GetSelection());
    ClearEvent(event);
  } else if (event.what == evBroadcast &&
             ((event.message.command == cmReleasedFocus && event.message.infoPtr == link_) ||
              event.message.command == cmRecordHistory)) {
    RecordHistory(link_->Text());
  }
}

}  // namespace tv
