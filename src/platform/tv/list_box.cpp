/*
 * Supplies strings to the list viewer and, in the sorted variant, turns typed keys into a prefix
 * search. Keys go to the base viewer first; what it leaves unhandled extends, shortens or replaces
 * the search text. A new search text is stored only once an entry matches it, and moving the focus
 * by other means drops it. Focus changes pass through the virtual FocusItem, which is where the
 * sorted list notifies its owner.
 */
#include "platform/tv/list_box.h"

#include <algorithm>
#include <utility>

#include "platform/tv/group.h"

namespace tv {
namespace {

uint8_t UpperAscii(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c; }

std::string UpperAscii(std::string s) {
  for (char& c : s) c = char(UpperAscii(uint8_t(c)));
  return s;
}

bool IsAsciiLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

TListBox::TListBox(const TRect& bounds, int32_t numCols, TScrollBar* scrollBar)
    : TListViewer(bounds, numCols, nullptr, scrollBar) {
  SetRange(0);
}

std::string TListBox::GetText(int32_t item, int32_t maxLen) {
  if (item < 0 || size_t(item) >= items_.size() || maxLen <= 0) return std::string();
  return items_[size_t(item)].substr(0, size_t(maxLen));
}

void TListBox::NewList(std::vector<std::string> items) {
  items_ = std::move(items);
  // Reset before SetRange, which clamps both values and hands the focus to the scroll bar; old
  // positions would otherwise carry over into the new list.
  topItem = 0;
  focused = 0;
  SetRange(int32_t(items_.size()));
  if (range > 0) FocusItem(0);
  DrawView();
}

size_t TListBox::DataSize() { return 2; }

void TListBox::GetData(std::span<uint8_t> rec) {
  CheckDataSize(rec.size());
  const uint16_t item = uint16_t(std::clamp(focused, 0, 0xFFFF));
  rec[0] = uint8_t(item & 0xFF);
  rec[1] = uint8_t(item >> 8);
}

void TListBox::SetData(std::span<const uint8_t> rec) {
  CheckDataSize(rec.size());
  // Low byte first: 0x2C, 0x01 gives item 300.
  FocusItemNum(rec[0] | (rec[1] << 8));
}

TSortedListBox::TSortedListBox(const TRect& bounds, int32_t numCols, TScrollBar* scrollBar)
    : TListBox(bounds, numCols, scrollBar) {
  state |= sfCursorVis;
}

bool TSortedListBox::IsDirectory(int32_t item) {
  const std::string text = GetText(item, 255);
  return !text.empty() && text.back() == '\\';
}

void* TSortedListBox::ItemInfo(int32_t item) {
  // Points into the list itself, so it is valid only until the list is replaced; `item` must be
  // within the list.
  return const_cast<std::string*>(&List()[size_t(item)]);
}

void TSortedListBox::FocusItem(int32_t item) {
  TListBox::FocusItem(item);
  // Sent after the base call, so a receiver already finds `focused` updated. The range test
  // protects ItemInfo from a bad index.
  if (item >= 0 && item < range) Message(owner, evBroadcast, cmFileFocused, ItemInfo(item));
}

void TSortedListBox::NewList(std::vector<std::string> items) {
  // Cleared first because the base call focuses and draws, and the cursor offset comes from the
  // search text's length.
  searchText_.clear();
  TListBox::NewList(std::move(items));
}

int32_t TSortedListBox::FindPrefix(const std::string& key, bool directories) {
  bool anyDirectory = false;
  // Without any directory in the list the `directories` flag is ignored, so a search begun with
  // Shift can still match.
  for (int32_t i = 0; i < range && !anyDirectory; ++i) anyDirectory = IsDirectory(i);
  for (int32_t i = 0; i < range; ++i) {
    if (anyDirectory && IsDirectory(i) != directories) continue;
    if (UpperAscii(GetText(i, 255)).starts_with(key)) return i;
  }
  return -1;
}

void TSortedListBox::HandleEvent(TEvent& event) {
  const int32_t oldFocused = focused;
  TListBox::HandleEvent(event);
  if (focused != oldFocused) searchText_.clear();
  if (event.what != evKeyDown) return;
  const uint8_t ch = event.keyDown.CharCode();
  const bool first = searchText_.empty();
  std::string key = searchText_;
  bool keepFocused = false;
  if (event.keyDown.keyCode == kbBack) {
    if (key.empty()) return;
    key.pop_back();
    if (key.empty()) {
      // Nothing left to search for: the focus stays where it is.
      searchText_.clear();
      DrawView();
      ClearEvent(event);
      return;
    }
  } else if (ch == '.') {
    // With "readme.txt" focused, the key becomes "README." and the focus stays there. A name
    // without a dot leaves the key empty, so nothing is searched and the event is not consumed.
    const std::string name = focused < range ? GetText(focused, 255) : std::string();
    const size_t dot = name.find('.');
    key = dot == std::string::npos ? std::string() : UpperAscii(name.substr(0, dot + 1));
    keepFocused = true;
  } else if (ch >= ' ') {
    key += char(UpperAscii(ch));
  } else {
    return;
  }
  // A terminal reports no Shift with a letter: an upper-case first letter stands for it.
  if (first) shiftAtStart_ = (event.keyDown.controlKeyState & kbShift) || (ch >= 'A' && ch <= 'Z');
  int32_t found = -1;
  if (!key.empty()) {
    const bool directories = shiftAtStart_ || key[0] == '.';
    found = keepFocused && focused < range && UpperAscii(GetText(focused, 255)).starts_with(key)
                ? focused
                : FindPrefix(key, directories);
  }
  // With ALPHA and BETA, typing B then E focuses BETA; X finds nothing, so the search text stays
  // "BE".
  if (found >= 0) {
    searchText_ = key;
    if (found != focused) FocusItem(found);
    DrawView();
  }
  // Unmatched letters are swallowed too, so they do not go on to the owner; other unmatched
  // characters do.
  if (found >= 0 || IsAsciiLetter(ch)) ClearEvent(event);
}

}  // namespace tv
