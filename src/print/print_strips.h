// PrintStrips: the strip buffer of a print run. A table wider than the printer's line is cut
// into up to ten vertical strips: each repeats the table's first column, takes the next
// group of columns, and closes its right edge with the matching frame character. The lines
// of a page are kept per strip; at a form feed the page is printed strip after strip, so
// each strip comes out as pages of its own. Lines outside the table go to the first strip.
//
// The geometry comes from the file's first lines: the first line's printer codes choose the
// line width (condensed or not, landscape or portrait), the table's top line (the first line
// with the double top-left corner, else the last line) gives the table width, the margin of
// leading spaces and the column groups, cut at the double top junctions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.h"
#include "print/frame_set.h"
#include "print/printer_codes.h"

namespace brolaj {

class PrintStrips {
 public:
  static constexpr size_t kStripCount = 10;
  // Takes every printed line, in order.
  using Emitter = std::function<void(const std::string& line)>;

  PrintStrips(const PrinterCodeTable& codes, const FrameSet& frames, Emitter emit);

  // Reads the first lines of `fileName` (at most `byteLimit` bytes) and sets the geometry;
  // the strips start empty. An error when the file cannot be opened or read.
  dos::DosError PrepareStrips(const std::string& fileName, bool centred, int64_t byteLimit);
  // The margin's spaces go after each line's text instead of before it (even pages printed
  // alone, so that the margin stays on the side of the binding).
  void SetMarginAfterText(bool after) { marginAfterText_ = after; }
  // Passes one line of the list file; a line with the form feed code prints the page.
  void BufferLine(const std::string& x);
  // Prints the lines held, strip after strip, and empties the strips.
  void PrintPage();
  // Empties the strips.
  void FreeStrips();

  // The geometry found by PrepareStrips.
  int StripWidth(size_t strip) const { return widths_[strip]; }  // strip from 0
  int PageWidth() const { return pageWidth_; }                    // less the first column
  size_t TableWidth() const { return tableWidth_; }
  size_t Margin() const { return margin_; }
  size_t FirstColumn() const { return firstColumn_; }  // 1-based
  const std::string& Indent() const { return indent_; }

 private:
  // Strip `i` takes lines: its width is not 0, or no strip has a width and `i` is the first
  // (a table of one column, or no table: the lines print whole on the first strip).
  bool Used(size_t i) const { return widths_[i] != 0 || (tableless_ && i == 0); }
  bool HoldsFormFeed(std::string_view line) const;
  void AddToUsed(size_t from, const std::string& line);
  void BufferTableLine(const std::string& x);
  char RightEdge(char last) const;

  PrinterCodeTable codes_;
  FrameSet frames_;
  Emitter emit_;
  std::array<int, kStripCount> widths_{};
  std::array<std::vector<std::string>, kStripCount> strips_;
  int pageWidth_ = 0;
  size_t tableWidth_ = 0;
  size_t margin_ = 0;
  size_t firstColumn_ = 1;
  std::string indent_;
  std::string leftMargin_;
  bool tableless_ = true;
  bool marginAfterText_ = false;
};

}  // namespace brolaj
