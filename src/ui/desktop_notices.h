// The small windows the suite shows while it works: the wait notice (a heading and a
// centred text), the "Wait" busy indicator and the "SYSTEM BUSY" indicator. Their frames
// have no icons; they centre themselves in the group they are inserted into. A NoticeSlot
// keeps at most one of them on the screen and knows when it has been disposed of elsewhere.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tv/window.h"

namespace brolaj {

class NoticeSlot;

class NoticeWindow : public tv::TWindow {
 public:
  // A window of `bounds`' size, centred on insertion, without a number, of window palette
  // `windowPalette`, with the window flags `windowFlags` (no icons: wfMove or nothing).
  NoticeWindow(const tv::TRect& bounds, std::string title, int16_t windowPalette, uint8_t windowFlags);
  // Empties the slot that shows it.
  ~NoticeWindow() override;

 private:
  friend class NoticeSlot;
  NoticeSlot* slot_ = nullptr;
};

class NoticeSlot {
 public:
  NoticeSlot() = default;
  // Leaves a notice it shows where it is, owned by its group.
  ~NoticeSlot();
  NoticeSlot(const NoticeSlot&) = delete;
  NoticeSlot& operator=(const NoticeSlot&) = delete;

  // Inserts `notice` into `group` in place of the notice shown before, if any.
  void Show(std::unique_ptr<NoticeWindow> notice, tv::TGroup& group);
  // Disposes of the notice shown, if any.
  void Hide();
  NoticeWindow* Shown() const { return notice_; }

 private:
  friend class NoticeWindow;
  NoticeWindow* notice_ = nullptr;
};

// The wait notice: title "◄►", movable only, cyan, 20 + length(text) columns (wider when the
// heading needs it, at most the desktop's width) by 7 rows; `heading` on row 2, `text`
// centred on row 4. The caller inserts it and disposes of it.
std::unique_ptr<NoticeWindow> ShowWaitNotice(const std::string& heading, const std::string& text);

// The busy indicator: 8 x 4, cyan, no title, "Wait" over four ▀.
std::unique_ptr<NoticeWindow> NewBusyIndicator();
// The system-busy indicator: 10 x 4, grey, no title, "SYSTEM" over " BUSY ".
std::unique_ptr<NoticeWindow> NewSystemBusy();

// Shows the busy indicator in `group`, unless it is shown already (in any group).
void ShowBusyIn(tv::TGroup& group);
// ShowBusyIn on the desktop (nothing without one).
void ShowBusy();
// Disposes of the busy indicator, if shown.
void HideBusy();

}  // namespace brolaj
