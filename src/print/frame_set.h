// The frame characters of the printed lists: 22 CP437 characters read from
// "CONFIG.LST\Grafica.dat", one text line per group, with the built-in box-drawing glyph for
// every character whose line is missing, too short or unusable.
//
//   line 1  ┌ ┬ ┐   single top-left corner, top junction, top-right corner
//   line 2  ├ ┼ ┤   single left junction, cross, right junction
//   line 3  └ ┴ ┘   single bottom-left corner, bottom junction, bottom-right corner
//   line 4  ╒ ╤ ╕   double top-left corner, top junction, top-right corner
//   line 5  ╞ ╪ ╡   double left junction, cross, right junction
//   line 6  ╘ ╧ ╛   double bottom-left corner, bottom junction, bottom-right corner
//   line 7  │ ─     single vertical, single horizontal
//   line 8  ║ ═     double vertical, double horizontal
#pragma once

#include <string>
#include <vector>

namespace brolaj {

struct FrameSet {
  char SingleTopLeft = '\xDA', SingleTopJunction = '\xC2', SingleTopRight = '\xBF';
  char SingleLeftJunction = '\xC3', SingleCross = '\xC5', SingleRightJunction = '\xB4';
  char SingleBottomLeft = '\xC0', SingleBottomJunction = '\xC1', SingleBottomRight = '\xD9';
  char DoubleTopLeft = '\xD5', DoubleTopJunction = '\xD1', DoubleTopRight = '\xB8';
  char DoubleLeftJunction = '\xC6', DoubleCross = '\xD8', DoubleRightJunction = '\xB5';
  char DoubleBottomLeft = '\xD4', DoubleBottomJunction = '\xCF', DoubleBottomRight = '\xBE';
  char SingleVertical = '\xB3', SingleHorizontal = '\xC4';
  char DoubleVertical = '\xBA', DoubleHorizontal = '\xCD';
};

// The frame set of these lines (the file's lines, in order). A line replaces its group only
// when it holds enough characters (3 for lines 1 to 6, 2 for lines 7 and 8) and none of them
// is a control code (a form feed or a line end among the frames would break the printed
// pages); line 4 also needs its second and third characters to differ and not be spaces.
// A line in UTF-8 whose characters all have CP437 codes is taken in CP437.
FrameSet FrameSetFromLines(const std::vector<std::string>& lines);

// The frame set of "Grafica.dat" `fileName`; the built-in one when it cannot be read.
FrameSet LoadFrameSet(const std::string& fileName);

}  // namespace brolaj
