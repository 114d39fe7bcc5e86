/*
 * Keeps the entries and the texts of the list box side by side, so that one index serves both.
 * NewEntries fills the two together; GetText reads the texts, while IsDirectory and ItemInfo read
 * the entries.
 */
#include "tools/file_list.h"

#include <utility>
#include <vector>

namespace brolaj {

std::string CutWithMark(const std::string& text, size_t width) {
  if (text.size() <= width) return text;
  // With a width of 0 the subtraction below would wrap and keep the whole text.
  if (width == 0) return std::string();
  return text.substr(0, width - 1) + kCutMark;
}

FileList::FileList(const tv::TRect& bounds, tv::TScrollBar* scrollBar) : TSortedListBox(bounds, 2, scrollBar) {}

void FileList::NewEntries(FileEntryList entries) {
  // The entries are replaced before NewList, so that an index into the new texts finds its new
  // entry.
  entries_ = std::move(entries);
  std::vector<std::string> texts;
  texts.reserve(entries_.Entries.size());
  for (const FileEntry& entry : entries_.Entries) texts.push_back(entry.IsDirectory() ? entry.Name + '\\' : entry.Name);
  NewList(std::move(texts));
}

std::string FileList::GetText(int32_t item, int32_t maxLen) {
  if (item < 0 || size_t(item) >= List().size() || maxLen <= 0) return std::string();
  return CutWithMark(List()[size_t(item)], size_t(maxLen));
}

void FileList::SelectItem(int32_t) { PutEvent(tv::TEvent::Command(tv::cmOK)); }

bool FileList::IsDirectory(int32_t item) {
  return item >= 0 && size_t(item) < entries_.Entries.size() && entries_.Entries[size_t(item)].IsDirectory();
}

// The index is not checked here, so it must be that of an existing entry. The pointer holds until
// the next NewEntries.
void* FileList::ItemInfo(int32_t item) { return &entries_.Entries[size_t(item)]; }

}  // namespace brolaj
