/*
 * Implements the views that pick a palette entry and edit its colour attribute, linked only by
 * broadcasts through their owner. Focusing a group makes the item list load it and announce its
 * first entry. The selectors announce colour changes as separate foreground and background halves,
 * which the sample merges into its attribute. When cmColorSet arrives, selectors and sample take
 * over the attribute without announcing it again, so the setting does not echo back.
 */
#include "platform/tv/color_select.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/tv/draw_buffer.h"
#include "platform/tv/group.h"
#include "platform/tv/keys.h"

namespace tv {
namespace {

constexpr uint8_t kColorIcon = 0xDB;  // █
constexpr uint8_t kMarkIcon = 0x08;   // ◘
// Indexed by radio item number, so the order must match the titles in the TMonoSelector
// constructor.
constexpr std::array<uint8_t, 4> kMonoColors = {0x07, 0x0F, 0x01, 0x70};

void Broadcast(TView* from, uint16_t command, void* infoPtr, int32_t infoInt) {
  if (from->owner) Message(from->owner, evBroadcast, command, infoPtr, infoInt);
}

}  // namespace

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* scrollBar, std::vector<TColorGroup> groups)
    : TListViewer(bounds, 1, nullptr, scrollBar), groups_(std::move(groups)) {
  SetRange(int32_t(groups_.size()));
}

std::string TColorGroupList::GetText(int32_t item, int32_t maxLen) {
  // A negative maxLen would turn into a huge size_t and return the whole name, so it is raised to
  // 0.
  return groups_.at(size_t(item)).name.substr(0, size_t(std::max(maxLen, 0)));
}

void TColorGroupList::FocusItem(int32_t item) {
  TListViewer::FocusItem(item);
  // The pointer leads into groups_, which is not changed after construction, so receivers may keep
  // it as long as this list lives.
  if (item >= 0 && item < int32_t(groups_.size())) Broadcast(this, cmNewColorItem, &groups_[size_t(item)], 0);
}

// Only the address of `first` is kept: the group must outlive this list or its replacement by a
// later cmNewColorItem.
TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* scrollBar, const TColorGroup& first)
    : TListViewer(bounds, 1, nullptr, scrollBar), group_(&first) {
  eventMask |= evBroadcast;
  SetRange(int32_t(group_->items.size()));
}

std::string TColorItemList::GetText(int32_t item, int32_t maxLen) {
  return group_->items.at(size_t(item)).name.substr(0, size_t(std::max(maxLen, 0)));
}

void TColorItemList::FocusItem(int32_t item) {
  TListViewer::FocusItem(item);
  if (item >= 0 && item < int32_t(group_->items.size()))
    Broadcast(this, cmNewColorIndex, nullptr, group_->items[size_t(item)].index);
}

void TColorItemList::HandleEvent(TEvent& event) {
  TListViewer::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmNewColorItem && event.message.infoPtr) {
    group_ = static_cast<const TColorGroup*>(event.message.infoPtr);
    SetRange(int32_t(group_->items.size()));
    // Announces the new group's first entry through cmNewColorIndex; an empty group announces
    // nothing.
    FocusItem(0);
    DrawView();
  }
}

TColorSelector::TColorSelector(const TRect& bounds, Kind kind) : TView(bounds), kind_(kind) {
  options |= ofSelectable | ofFirstClick | ofFramed;
  eventMask |= evBroadcast;
}

void TColorSelector::Draw() {
  TDrawBuffer b;
  for (int32_t row = 0; row < size.y; ++row) {
    // The buffer is reused for each row, so this fill also wipes the previous row's blocks and
    // mark.
    b.MoveChar(0, ' ', 0x70, size.x);
    for (int32_t col = 0; col < 4 && row < 4; ++col) {
      const uint8_t c = uint8_t(row * 4 + col);
      // MoveChar takes attribute 0 as "leave unchanged", so colour 0 keeps the 0x70 of the fill,
      // whose foreground half is 0 as well.
      b.MoveChar(col * 3, kColorIcon, c, 3);
      if (c == color_) {
        b.PutChar(col * 3 + 1, kMarkIcon);
        if (c == 0) b.PutAttribute(col * 3 + 1, 0x70);
      }
    }
    WriteLine(0, row, size.x, 1, b);
  }
}

void TColorSelector::Choose(uint8_t color) {
  color_ = uint8_t(color & 0x0F);
  DrawView();
  Broadcast(this, kind_ == Kind::csForeground ? cmColorForegroundChanged : cmColorBackgroundChanged, nullptr,
            color_);
}

void TColorSelector::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    const TPoint p = MakeLocal(event.mouse.where);
    // A click at (7, 2) gives 2 * 4 + 7 / 3 = 10. Clicks outside the 12 x 4 block choose nothing
    // but are still consumed.
    if (p.x >= 0 && p.x < 12 && p.y >= 0 && p.y < 4) Choose(uint8_t(p.y * 4 + p.x / 3));
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    int32_t c = color_;
    switch (event.keyDown.keyCode) {
      // Adding 15 or 12 modulo 16 steps back by 1 or 4 without going negative: Left from 0 gives
      // 15, Up from 1 gives 13.
      case kbLeft: c = (c + 15) % 16; break;
      case kbRight: c = (c + 1) % 16; break;
      case kbUp: c = (c + 12) % 16; break;
      case kbDown: c = (c + 4) % 16; break;
      default: return;
    }
    Choose(uint8_t(c));
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmColorSet) {
    const uint8_t attribute = uint8_t(event.message.infoInt);
    color_ = kind_ == Kind::csForeground ? uint8_t(attribute & 0x0F) : uint8_t(attribute >> 4);
    DrawView();
  }
}

TMonoSelector::TMonoSelector(const TRect& bounds)
    : TRadioButtons(bounds, {"Normal", "Highlight", "Underline", "Inverse"}) {
  eventMask |= evBroadcast;
}

void TMonoSelector::HandleEvent(TEvent& event) {
  TRadioButtons::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmColorSet) {
    const uint8_t attribute = uint8_t(event.message.infoInt);
    const auto* found = std::find(kMonoColors.begin(), kMonoColors.end(), attribute);
    // Calls SetValue rather than Press or MovedTo, because those would broadcast the change. An
    // attribute not in the table shows as item 0.
    SetValue(found == kMonoColors.end() ? 0 : uint16_t(found - kMonoColors.begin()));
  }
}

void TMonoSelector::Press(int32_t item) {
  TRadioButtons::Press(item);
  Announce(item);
}

void TMonoSelector::MovedTo(int32_t item) {
  TRadioButtons::MovedTo(item);
  Announce(item);
}

void TMonoSelector::Announce(int32_t item) {
  // A valid item is below 4; at() throws for anything else. Item 3, attribute 0x70, goes out as
  // foreground 0 and background 7.
  const uint8_t attribute = kMonoColors.at(size_t(item));
  Broadcast(this, cmColorForegroundChanged, nullptr, attribute & 0x0F);
  Broadcast(this, cmColorBackgroundChanged, nullptr, attribute >> 4);
}

TColorDisplay::TColorDisplay(const TRect& bounds, std::string text) : TView(bounds), text_(std::move(text)) {
  eventMask |= evBroadcast;
}

void TColorDisplay::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', attribute_, size.x);
  // An empty text would make the step 0 and the loop endless, hence the test.
  for (int32_t x = 0; !text_.empty() && x < size.x; x += int32_t(text_.size())) b.MoveStr(x, text_, attribute_);
  WriteLine(0, 0, size.x, size.y, b);
}

void TColorDisplay::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what != evBroadcast) return;
  const uint8_t value = uint8_t(event.message.infoInt);
  switch (event.message.command) {
    case cmColorSet: attribute_ = value; break;
    // Each change replaces one half and keeps the other: 0x1F with foreground 0x0A becomes 0x1A,
    // with background 4 it becomes 0x4F.
    case cmColorForegroundChanged: attribute_ = uint8_t((attribute_ & 0xF0) | (value & 0x0F)); break;
    case cmColorBackgroundChanged: attribute_ = uint8_t((attribute_ & 0x0F) | (value << 4)); break;
    default: return;
  }
  DrawView();
}

}  // namespace tv
