// The file chooser's list: a directory's entries in two columns, each name followed by a
// backslash for a directory and cut with a mark when it is longer than its column. It
// searches incrementally as the sorted list box does, broadcasts cmFileFocused with the
// focused FileEntry, and turns a double click or Space into cmOK.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/list_box.h"
#include "tools/file_entry_list.h"

namespace brolaj {

// Ends a name cut to fit its column in the list and the information pane (►).
constexpr char kCutMark = '\x10';

// `text` cut to `width` characters, its last one the cut mark, when it is longer.
std::string CutWithMark(const std::string& text, size_t width);

class FileList : public tv::TSortedListBox {
 public:
  FileList(const tv::TRect& bounds, tv::TScrollBar* scrollBar);

  // Shows `entries`, focusing the first.
  void NewEntries(FileEntryList entries);
  const FileEntryList& Entries() const { return entries_; }

  std::string GetText(int32_t item, int32_t maxLen) override;
  void SelectItem(int32_t item) override;

 protected:
  bool IsDirectory(int32_t item) override;
  void* ItemInfo(int32_t item) override;

 private:
  FileEntryList entries_;
};

}  // namespace brolaj
