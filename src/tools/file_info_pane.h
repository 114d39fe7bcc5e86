// The file chooser's information pane, 47 columns under the list. Its first row says how
// many matching names were left out of the list (names with no CP437 form); the next two
// show the focused entry's description, running on from the first into the second; the
// last is the entry's file line: name, size or "Director", date and time.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/view.h"
#include "tools/file_entry_list.h"

namespace brolaj {

// " %-12s %-9d %3s %2d, %4d  %2d:%02d%cm" for a file, with "Director" for the size of a
// directory: the name without its extension (cut with a mark past 12 characters), the
// size, the month ("Ian" .. "Dec"), day, year, and the time on a 12-hour clock with a or p.
std::string FileLine(const FileEntry& entry);

// The first row's text for `unlisted` names left out; empty for none.
std::string UnlistedNote(int32_t unlisted);

class FileInfoPane : public tv::TView {
 public:
  explicit FileInfoPane(const tv::TRect& bounds);

  void Draw() override;
  // A cmFileFocused broadcast puts a copy of its entry in the pane.
  void HandleEvent(tv::TEvent& event) override;
  // Entry: the pane's text.
  const tv::TPalette* GetPalette() const override;

  // Shows nothing for an entry (an empty list).
  void Clear();
  void SetUnlisted(int32_t unlisted);

  const FileEntry& Entry() const { return entry_; }

 private:
  FileEntry entry_;
  bool hasEntry_ = false;
  int32_t unlisted_ = 0;
};

}  // namespace brolaj
