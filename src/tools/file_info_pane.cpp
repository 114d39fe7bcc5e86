/*
 * Shows the focused entry of the chooser's list as up to four rows of text. The pane does not ask
 * the list for anything: a broadcast brings the entry, HandleEvent copies it, and Draw rebuilds
 * the rows from that copy and the count of names left out. Each change of state ends in DrawView.
 */
#include "tools/file_info_pane.h"

#include <cstdio>

#include "platform/tv/draw_buffer.h"
#include "tools/file_list.h"

namespace brolaj {
namespace {

constexpr size_t kNameWidth = 12;

}  // namespace

// Unpacks the DOS date (7 bits of year from 1980, 4 of month, 5 of day) and time (5 bits of hour,
// 6 of minute). The date 0x0021 with time 0 gives "Ian  1, 1980  12:00am".
std::string FileLine(const FileEntry& entry) {
  static const char* const kMonths[] = {"Ian", "Feb", "Mar", "Apr", "Mai", "Iun",
                                        "Iul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const uint16_t date = uint16_t(entry.Time >> 16);
  const uint16_t time = uint16_t(entry.Time & 0xFFFF);
  const unsigned month = (date >> 5) & 0x0F;
  // Four bits can also hold 0 and 13 to 15, which would index outside the table.
  const char* monthName = month >= 1 && month <= 12 ? kMonths[month - 1] : "???";
  const unsigned hour = time >> 11;
  // Hours 0 and 12 both show as 12, and 15 shows as 3.
  const unsigned hour12 = hour % 12 == 0 ? 12 : hour % 12;
  const unsigned minute = (time >> 5) & 0x3F;

  std::string name = entry.Name;
  if (name != "." && name != "..") {
    const size_t dot = name.rfind('.');
    // A dot in first place is kept, since cutting there would leave ".BRL" with no name.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
  }
  name = CutWithMark(name, kNameWidth);

  char size[24];
  if (entry.IsDirectory()) {
    std::snprintf(size, sizeof size, "%-9s", "Director");
  } else {
    std::snprintf(size, sizeof size, "%-9lld", static_cast<long long>(entry.Size));
  }
  char line[96];
  std::snprintf(line, sizeof line, " %-12s %s %3s %2u, %4u  %2u:%02u%cm", name.c_str(), size, monthName,
                unsigned(date & 0x1F), 1980u + (date >> 9), hour12, minute, hour >= 12 ? 'p' : 'a');
  return line;
}

std::string UnlistedNote(int32_t unlisted) {
  if (unlisted <= 0) return std::string();
  return std::to_string(unlisted) + (unlisted == 1 ? " nume nu se poate afisa si lipseste din lista"
                                                   : " nume nu se pot afisa si lipsesc din lista");
}

FileInfoPane::FileInfoPane(const tv::TRect& bounds) : TView(bounds) { eventMask |= tv::evBroadcast; }

const tv::TPalette* FileInfoPane::GetPalette() const {
  static const tv::TPalette palette{30};
  return &palette;
}

// The count of names left out stays, so its note can still show over an empty list.
void FileInfoPane::Clear() {
  entry_ = FileEntry();
  hasEntry_ = false;
  DrawView();
}

void FileInfoPane::SetUnlisted(int32_t unlisted) {
  unlisted_ = unlisted;
  DrawView();
}

void FileInfoPane::HandleEvent(tv::TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == tv::evBroadcast && event.message.command == tv::cmFileFocused && event.message.infoPtr) {
    // The pointer leads into the list's own entries, which the next NewEntries replaces, so the
    // pane keeps a copy.
    entry_ = *static_cast<const FileEntry*>(event.message.infoPtr);
    hasEntry_ = true;
    DrawView();
  }
}

void FileInfoPane::Draw() {
  const uint8_t color = MapColor(1);
  const size_t width = size_t(std::max(size.x, 0));
  std::string rows[4] = {UnlistedNote(unlisted_)};
  if (hasEntry_) {
    rows[1] = entry_.Description.substr(0, width);
    // At a width of 47, characters 0 to 46 are in the row above and 47 to 93 go here.
    if (entry_.Description.size() > width) rows[2] = entry_.Description.substr(width, width);
    rows[3] = FileLine(entry_);
  }
  for (int32_t y = 0; y < size.y; ++y) {
    tv::TDrawBuffer b;
    // Blanks cover the full width first, so a shorter text leaves nothing of the old one behind.
    b.MoveChar(0, ' ', color, size.x);
    if (y < 4) b.MoveStr(0, rows[y], color);
    WriteLine(0, y, size.x, 1, b);
  }
}

}  // namespace brolaj
