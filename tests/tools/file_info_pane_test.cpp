// The information pane's file line: the name without its extension, the size or
// "Director", the Romanian month, and the 12-hour time with a or p; the note on names left
// out of the list.
#include "tools/file_info_pane.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using brolaj::FileEntry;

uint32_t When(int year, int month, int day, int hour, int minute) {
  const uint32_t date = uint32_t((year - 1980) << 9 | month << 5 | day);
  const uint32_t time = uint32_t(hour << 11 | minute << 5);
  return date << 16 | time;
}

TEST(FileLine, FilesAndDirectories) {
  const struct {
    FileEntry entry;
    const char* line;
  } cases[] = {
      {{.Attr = 0x20, .Time = When(1998, 3, 15, 13, 5), .Size = 1234, .Name = "PALETA.SAV"},
       " PALETA       1234      Mar 15, 1998   1:05pm"},
      {{.Attr = 0x10, .Time = When(1980, 1, 1, 0, 30), .Name = "Arhiva"},
       " Arhiva       Director  Ian  1, 1980  12:30am"},
      {{.Attr = 0x10, .Time = When(2026, 12, 31, 12, 0), .Name = ".."},
       " ..           Director  Dec 31, 2026  12:00pm"},
      {{.Attr = 0x20, .Time = When(2024, 8, 9, 23, 59), .Size = 0, .Name = "Fara"},
       " Fara         0         Aug  9, 2024  11:59pm"},
      {{.Attr = 0x20, .Time = When(2024, 5, 2, 11, 59), .Size = 7, .Name = "FoarteLungNumeDeFisier.BRL"},
       " FoarteLungN\x10 7         Mai  2, 2024  11:59am"},
      {{.Attr = 0x20, .Time = When(2024, 6, 2, 9, 0), .Size = 123456789012, .Name = "Mare.dat"},
       " Mare         123456789012 Iun  2, 2024   9:00am"},  // a size past 9 digits pushes the rest on
  };
  for (const auto& c : cases) EXPECT_EQ(brolaj::FileLine(c.entry), c.line) << c.entry.Name;
}

TEST(FileLine, ADamagedMonthShowsQuestionMarks) {
  const FileEntry entry{.Attr = 0x20, .Time = uint32_t((20 << 9 | 15 << 5 | 1)) << 16, .Name = "X"};
  EXPECT_EQ(brolaj::FileLine(entry), " X            0         ???  1, 2000  12:00am");
}

TEST(FileInfoPane, UnlistedNote) {
  EXPECT_EQ(brolaj::UnlistedNote(0), "");
  EXPECT_EQ(brolaj::UnlistedNote(1), "1 nume nu se poate afisa si lipseste din lista");
  EXPECT_EQ(brolaj::UnlistedNote(620), "620 nume nu se pot afisa si lipsesc din lista");
}

}  // namespace
