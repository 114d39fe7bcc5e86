// TListBox: a list viewer of strings (CP437), with one scroll bar that follows the focused
// item; its data record is the focused item as a 16-bit little-endian word. TSortedListBox
// adds the incremental search of a sorted list (a file chooser's): typed characters, upper-
// cased, extend a search text and focus the first entry that begins with it; Backspace
// shortens it, a dot takes the focused name up to its dot, keys that match nothing are
// refused. Entries whose text ends with a backslash are directories: a Shift held at the
// first character (or an upper-case first letter: a terminal reports no Shift with a letter),
// or a search text that begins with a dot, searches among them, else among the others. Every
// focus change is broadcast to the owner as cmFileFocused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/list_viewer.h"

namespace tv {

class TListBox : public TListViewer {
 public:
  // `scrollBar` (not owned, may be null) follows the focused item.
  TListBox(const TRect& bounds, int32_t numCols, TScrollBar* scrollBar);

  std::string GetText(int32_t item, int32_t maxLen) override;
  // Shows `items` instead of the current list, focusing the first.
  virtual void NewList(std::vector<std::string> items);
  const std::vector<std::string>& List() const { return items_; }

  size_t DataSize() override;
  void GetData(std::span<uint8_t> rec) override;
  // Focuses the item of the record, kept within the list.
  void SetData(std::span<const uint8_t> rec) override;

 private:
  std::vector<std::string> items_;
};

class TSortedListBox : public TListBox {
 public:
  // The items must be given in their sorted order.
  TSortedListBox(const TRect& bounds, int32_t numCols, TScrollBar* scrollBar);

  void HandleEvent(TEvent& event) override;
  void FocusItem(int32_t item) override;
  void NewList(std::vector<std::string> items) override;
  const std::string& SearchText() const { return searchText_; }

 protected:
  // Whether `item` is a directory entry: its text ends with a backslash.
  virtual bool IsDirectory(int32_t item);
  // The pointer that cmFileFocused carries for `item`: the item's string.
  virtual void* ItemInfo(int32_t item);
  int32_t FocusedCursorOffset() const override { return int32_t(searchText_.size()); }

 private:
  // The first entry beginning with `key` (upper case), among directories or the others
  // (every entry when the list holds no directory); -1 when there is none.
  int32_t FindPrefix(const std::string& key, bool directories);

  std::string searchText_;
  bool shiftAtStart_ = false;
};

}  // namespace tv
