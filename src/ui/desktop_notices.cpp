/*
 * Builds small centred windows and tracks the one on display through a slot. Slot and window point
 * at each other, and whichever is destroyed first clears the other's pointer, so neither is left
 * dangling. The owning group holds the window; the slot only refers to it. The busy functions
 * share a single slot, while the builders return windows that belong to the caller until inserted.
 */
#include "ui/desktop_notices.h"

#include <algorithm>
#include <utility>

#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"

namespace brolaj {
namespace {

NoticeSlot& BusySlot() {
  static NoticeSlot slot;
  return slot;
}

// A two-line indicator: `top` over `bottom`, centred on the inner rows 1 and 2.
std::unique_ptr<NoticeWindow> NewIndicator(int32_t width, int16_t palette, const std::string& top,
                                           const std::string& bottom) {
  auto w = std::make_unique<NoticeWindow>(tv::TRect(0, 0, width, 4), "", palette, 0);
  w->Insert(std::make_unique<tv::TStaticText>(tv::TRect(1, 1, width - 1, 2), "\x03" + top));
  w->Insert(std::make_unique<tv::TStaticText>(tv::TRect(1, 2, width - 1, 3), "\x03" + bottom));
  return w;
}

}  // namespace

NoticeWindow::NoticeWindow(const tv::TRect& bounds, std::string title, int16_t windowPalette,
                           uint8_t windowFlags)
    : tv::TWindow(bounds, std::move(title), tv::wnNoNumber) {
  // These replace what the base constructor set, so they have to follow it.
  palette = windowPalette;
  flags = windowFlags;
  options |= tv::ofCentered;
  growMode = 0;
}

NoticeWindow::~NoticeWindow() {
  if (slot_) slot_->notice_ = nullptr;
}

NoticeSlot::~NoticeSlot() {
  if (notice_) notice_->slot_ = nullptr;
}

void NoticeSlot::Show(std::unique_ptr<NoticeWindow> notice, tv::TGroup& group) {
  // Removes the old notice before the new one is linked, since the slot has room for one pointer.
  Hide();
  notice->slot_ = this;
  notice_ = group.Insert(std::move(notice));
}

void NoticeSlot::Hide() {
  // The slot is emptied before the window is deleted, so Shown() already returns null while the
  // window is being destroyed.
  NoticeWindow* notice = std::exchange(notice_, nullptr);
  if (!notice) return;
  notice->slot_ = nullptr;
  if (notice->owner) notice->owner->Delete(notice);
}

std::unique_ptr<NoticeWindow> ShowWaitNotice(const std::string& heading, const std::string& text) {
  // The heading's text area is width - 4 columns, hence the + 4: a heading of 30 and a text of 10
  // give max(30, 34) = 34.
  int32_t width = std::max(20 + int32_t(text.size()), int32_t(heading.size()) + 4);
  if (tv::TProgram::deskTop) width = std::min(width, tv::TProgram::deskTop->size.x);
  auto w = std::make_unique<NoticeWindow>(tv::TRect(0, 0, width, 7), "\x11\x10", tv::wpCyanWindow, tv::wfMove);
  w->Insert(std::make_unique<tv::TStaticText>(tv::TRect(2, 2, width - 2, 3), heading));
  w->Insert(std::make_unique<tv::TStaticText>(tv::TRect(2, 4, width - 2, 5), "\x03" + text));
  return w;
}

std::unique_ptr<NoticeWindow> NewBusyIndicator() {
  return NewIndicator(8, tv::wpCyanWindow, "Wait", std::string(4, '\xDF'));
}

std::unique_ptr<NoticeWindow> NewSystemBusy() { return NewIndicator(10, tv::wpGrayWindow, "SYSTEM", " BUSY "); }

void ShowBusyIn(tv::TGroup& group) {
  if (!BusySlot().Shown()) BusySlot().Show(NewBusyIndicator(), group);
}

void ShowBusy() {
  if (tv::TProgram::deskTop) ShowBusyIn(*tv::TProgram::deskTop);
}

void HideBusy() { BusySlot().Hide(); }

}  // namespace brolaj
