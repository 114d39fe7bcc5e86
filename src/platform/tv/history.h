// THistory: the small ▐↓▌ button beside an input line that offers the texts typed in lines
// of the same history id (1, 55, 100, 1000 in the module). The Down arrow in the line or a
// click on the button records the line's text and opens a pop-up list of the id's texts,
// newest first; Enter or a double click puts the chosen text into the line, Esc leaves it.
// The line's text is also recorded when the line loses the focus and when a button is
// pressed (cmRecordHistory), so the text that closes the dialog is kept. THistoryWindow and THistoryViewer are the pop-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tv/list_viewer.h"
#include "platform/tv/window.h"

namespace tv {

class TInputLine;

class THistoryViewer : public TListViewer {
 public:
  // Focuses the newest text, or the one before it when the newest is `current`.
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 uint16_t historyId, const std::string& current);

  std::string GetText(int32_t item, int32_t maxLen) override;
  void HandleEvent(TEvent& event) override;
  // Choosing an item ends the pop-up with cmOK.
  void SelectItem(int32_t item) override;
  // Entries: active, inactive, focused, selected, divider.
  const TPalette* GetPalette() const override;

 private:
  uint16_t historyId_;
};

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint16_t historyId, const std::string& current);

  // The focused text of the list.
  std::string GetSelection();
  // Entries: frame passive and active, frame icons, scroll bar page and controls, list
  // normal and focused.
  const TPalette* GetPalette() const override;

 private:
  THistoryViewer* viewer_;
};

class THistory : public TView {
 public:
  // `link` (not owned) is the input line the button serves, in the same owner.
  THistory(const TRect& bounds, TInputLine* link, uint16_t historyId);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Entries: arrow, sides.
  const TPalette* GetPalette() const override;
  // The pop-up in `bounds` (in the owner's coordinates).
  virtual std::unique_ptr<THistoryWindow> InitHistoryWindow(const TRect& bounds);
  // Adds `text` to the button's history list.
  virtual void RecordHistory(const std::string& text);

  uint16_t HistoryId() const { return historyId_; }

 private:
  TInputLine* link_;
  uint16_t historyId_;
};

}  // namespace tv
