/*
 * Loads a list file once, in the constructor, and paints the part that the scroll position `delta`
 * selects. Draw and MarkedLine share one rule, that row r under the header shows line headerLines
 * + delta.y + r, and they must change together or a choice would open another line than the one
 * highlighted. HandleEvent moves the mark and gives the chosen line to the callback; without a
 * callback, Enter and double clicks are left to TScroller.
 */
#include "print/report_viewer.h"

#include <algorithm>
#include <string_view>

#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

// Entries of the application palette: the fixed rows and columns, and the marked row.
constexpr size_t kFixedColour = 10;
constexpr size_t kMarkedColour = 12;

// Gives 0x07, light grey on black, while there is no application or it has no palette.
uint8_t AppColour(size_t entry) {
  const tv::TPalette* palette = tv::TProgram::application ? tv::TProgram::application->GetPalette() : nullptr;
  return palette ? (*palette)[entry] : uint8_t(0x07);
}

// The characters of `line` from `from` on, at most `count` of them.
std::string_view From(std::string_view line, int64_t from, int32_t count) {
  // The check keeps substr from throwing when a short line is scrolled out of view: a line of 30
  // characters read from 40 gives nothing.
  if (from >= int64_t(line.size()) || count <= 0) return {};
  return line.substr(size_t(from), size_t(count));
}

}  // namespace

// The mark starts on the second row under the header: with 3 header rows that is pane row 4. It is
// computed from the clamped headerRows_, which must therefore stay declared before markedRow_.
ReportViewer::ReportViewer(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar,
                           std::string fileName, int32_t headerRows, int32_t fixedColumns)
    : TScroller(bounds, hScrollBar, vScrollBar),
      fileName_(std::move(fileName)),
      headerRows_(std::max(headerRows, 0)),
      fixedColumns_(std::max(fixedColumns, 0)),
      markedRow_(headerRows_ + 1) {
  growMode = tv::gfGrowHiX | tv::gfGrowHiY;
  if (lines_.Load(fileName_, PrinterCodes) != dos::kOk) {
    MessageBox("Nu pot deschide fisierul " + fileName_ + ".", mfError | mfOKButton);
    loaded_ = false;
  } else if (lines_.TooLarge()) {
    MessageBox("Fisierul " + fileName_ + " este prea mare:\rse arata doar inceputul lui (" +
                   std::to_string(kShownTextMax >> 20) + " MB, cel mult " + std::to_string(kShownLineCount) +
                   " de linii).",
               mfInformation | mfOKButton);
  } else if (lines_.Stopped()) {
    MessageBox("Fisierul " + fileName_ + " nu a putut fi citit tot:\rse arata doar inceputul lui.",
               mfError | mfOKButton);
  }
  // Must follow Load, since the page steps depend on HeaderLineCount and so on the lines read.
  SetLimit(lines_.Longest(), int32_t(lines_.Count()));
}

int32_t ReportViewer::HeaderLineCount() const { return std::min<int32_t>(headerRows_, int32_t(lines_.Count())); }

bool ReportViewer::Valid(uint16_t command) { return command != tv::cmValid || loaded_; }

// The steps are set after the base call so that they are the ones that stay. In a pane 20 rows
// high with 3 header lines a page is 20 - 3 - 1 = 16 lines.
void ReportViewer::SetLimit(int32_t x, int32_t y) {
  TScroller::SetLimit(x, y);
  // A pane narrower or lower than its fixed part still moves by one step a page.
  if (hScrollBar) hScrollBar->SetStep(std::max(size.x - fixedColumns_ - 1, 1), 1);
  if (vScrollBar) vScrollBar->SetStep(std::max(size.y - HeaderLineCount() - 1, 1), 1);
}

int64_t ReportViewer::MarkedLine() const {
  // As Draw shows it: the marked row is the r-th row under the header.
  const int32_t r = markedRow_ - headerRows_;
  const int32_t headerLines = HeaderLineCount();
  // The mark is a pane row and does not follow a resize, so it may lie below the bottom of a
  // window made smaller.
  if (r < 0 || headerLines + r >= size.y) return -1;
  // With 3 header lines, delta.y 10 and the mark on pane row 5, r is 2 and the line is 15. If the
  // file is shorter than the header, headerLines equals Count and the result is -1.
  const int64_t line = int64_t(headerLines) + delta.y + r;
  return line < int64_t(lines_.Count()) ? line : -1;
}

int64_t ReportViewer::ChosenLine() const {
  if (markedRow_ >= HeaderLineCount()) return MarkedLine();
  const int64_t below = int64_t(HeaderLineCount()) + delta.y;
  return below < int64_t(lines_.Count()) ? below : -1;
}

void ReportViewer::HandleEvent(tv::TEvent& event) {
  if (event.what == tv::evMouseDown && ContainsMouse(event)) {
    // Set before the double click is looked at, so the line chosen is the one under the mouse. A
    // single press goes on to TScroller.
    markedRow_ = MakeLocal(event.mouse.where).y;
    DrawView();
    if (event.mouse.doubleClick && choose_) {
      // The event is used up even when no line is there, as on a double click below the end of the
      // file.
      ClearEvent(event);
      if (const int64_t line = ChosenLine(); line >= 0) choose_(line);
      return;
    }
  }
  if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEnter && choose_) {
    ClearEvent(event);
    if (const int64_t line = ChosenLine(); line >= 0) choose_(line);
    return;
  }
  TScroller::HandleEvent(event);
}

void ReportViewer::Draw() {
  const uint8_t fixed = AppColour(kFixedColour);
  const uint8_t marked = AppColour(kMarkedColour);
  const uint8_t normal = MapColor(1);
  const int32_t headerLines = HeaderLineCount();
  const int32_t scrolled = std::max(size.x - fixedColumns_, 0);
  // With 20 fixed columns and delta.x 5, pane column 20 shows character 25 of the line.
  const int64_t from = int64_t(delta.x) + fixedColumns_;
  tv::TDrawBuffer b(size.x);
  for (int32_t r = 0; r < headerLines && r < size.y; ++r) {
    const std::string_view line = lines_.Line(size_t(r));
    b.MoveChar(0, ' ', fixed, size.x);
    b.MoveStr(0, line.substr(0, size_t(std::min<int64_t>(fixedColumns_, size.x))), fixed);
    if (scrolled > 0) b.MoveStr(fixedColumns_, From(line, from, scrolled), fixed);
    WriteLine(0, r, size.x, 1, b);
  }
  // Runs to the bottom of the pane, not the end of the file, so rows past the last line are
  // painted blank.
  for (int32_t r = 0; headerLines + r < size.y; ++r) {
    const int64_t index = int64_t(headerLines) + delta.y + r;
    b.MoveChar(0, ' ', normal, size.x);
    if (index < int64_t(lines_.Count())) {
      const std::string_view line = lines_.Line(size_t(index));
      b.MoveStr(0, line.substr(0, size_t(std::min<int64_t>(fixedColumns_, size.x))), fixed);
      if (scrolled > 0) {
        // The mark colours only the scrolling part; the fixed columns keep their own colour on the
        // marked row.
        b.MoveStr(fixedColumns_, From(line, from, scrolled), r == markedRow_ - headerRows_ ? marked : normal);
      }
    }
    WriteLine(0, headerLines + r, size.x, 1, b);
  }
}

}  // namespace brolaj
