// "UM.Dat": line k gives unit k, padded and cut to 3 characters, but only when the file goes
// on after that line; the file's last line, lines past the tenth and the text after a DOS
// end-of-file mark change nothing, and no size or content of the file matters.
#include "data/units_of_measure.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using brolaj::kUnitCount;
using Units = std::array<std::string, kUnitCount>;

Units Defaults() { return brolaj::DefaultUnitsOfMeasure(); }

// The defaults with entries from `changed` (entry number, unit).
Units With(std::initializer_list<std::pair<size_t, std::string>> changed) {
  Units units = Defaults();
  for (const auto& [k, unit] : changed) units[k] = unit;
  return units;
}

TEST(UnitsOfMeasure, DefaultsAreTheSuitesUnits) {
  EXPECT_EQ(Defaults(), (Units{"???", " m ", "kg ", "buc", "l  ", "m3 ", "m2 ", " t ", "hl ", "box", "lei"}));
}

TEST(UnitsOfMeasure, EachLineButTheLastGivesItsUnit) {
  struct Case {
    const char* what;
    std::string text;
    Units expected;
  } cases[] = {
      {"three lines: the last is not taken", "buc\r\nkilogram\r\nl\r\n", With({{1, "buc"}, {2, "kil"}})},
      {"no line end after the last line", "buc\r\nkilogram\r\nl", With({{1, "buc"}, {2, "kil"}})},
      {"one line only", "t\r\n", Defaults()},
      {"empty file", "", Defaults()},
      {"LF alone ends a line; short units are padded", "a\nbb\nc\n", With({{1, "a  "}, {2, "bb "}})},
      {"an empty line is a unit of spaces", "x\r\n\r\ny\r\n", With({{1, "x  "}, {2, "   "}})},
      {"the end-of-file mark ends the text", "aa\r\nbb\r\ncc\r\n\x1A" "dd\r\nee\r\n",
       With({{1, "aa "}, {2, "bb "}})},
      {"eleven lines give all ten units, entry 0 stays",
       "u1\r\nu2\r\nu3\r\nu4\r\nu5\r\nu6\r\nu7\r\nu8\r\nu9\r\nu10\r\nend\r\n",
       {"???", "u1 ", "u2 ", "u3 ", "u4 ", "u5 ", "u6 ", "u7 ", "u8 ", "u9 ", "u10"}},
      {"ten lines: the tenth is the last", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n",
       {"???", "1  ", "2  ", "3  ", "4  ", "5  ", "6  ", "7  ", "8  ", "9  ", "lei"}},
      {"bytes of any value are kept as they are", std::string("\0\xFF\x01\x02\r\nz", 7),
       With({{1, std::string("\0\xFF\x01", 3)}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Units units = Defaults();
    brolaj::ApplyUnitsOfMeasure(c.text, units);
    EXPECT_EQ(units, c.expected);
  }
}

class UnitsOfMeasureFile : public ::testing::Test {
 protected:
  UnitsOfMeasureFile() : cd(dir.path()) { brolaj::UnitsOfMeasure = Defaults(); }
  ~UnitsOfMeasureFile() override { brolaj::UnitsOfMeasure = Defaults(); }
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
};

TEST_F(UnitsOfMeasureFile, FileIsReadIntoTheUnitsAndAMissingOneLeavesThem) {
  brolaj::LoadUnitsOfMeasure();
  EXPECT_EQ(brolaj::UnitsOfMeasure, Defaults());
  testing_support::WriteFile(dir / "UM.Dat", "buc\r\nkilogram\r\nl\r\n");
  brolaj::LoadUnitsOfMeasure();
  EXPECT_EQ(brolaj::UnitsOfMeasure, With({{1, "buc"}, {2, "kil"}}));
}

TEST_F(UnitsOfMeasureFile, HugeLinesAndFilesAreReadOnlyAsFarAsTheUnitsGo) {
  // A first line of a megabyte, then a short one, then ten more; and after them a tail far
  // larger than any unit file.
  std::string text = std::string(1 << 20, 'q') + "\r\nmm\r\n";
  for (int i = 0; i < 10; ++i) text += "zz\r\n";
  text += std::string(4 << 20, '\n');
  testing_support::WriteFile(dir / "UM.Dat", text);
  brolaj::LoadUnitsOfMeasure();
  EXPECT_EQ(brolaj::UnitsOfMeasure,
            (Units{"???", "qqq", "mm ", "zz ", "zz ", "zz ", "zz ", "zz ", "zz ", "zz ", "zz "}));

  testing_support::WriteFile(dir / "UM.Dat", std::string(3 << 20, 'w'));
  brolaj::UnitsOfMeasure = Defaults();
  brolaj::LoadUnitsOfMeasure();
  EXPECT_EQ(brolaj::UnitsOfMeasure, Defaults()) << "one line without an end is the last line";
}

}  // namespace
