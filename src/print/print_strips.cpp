/*
 * Cuts the lines of a list into vertical strips and emits them page by page. PrepareStrips must
 * come first: it derives from the table's top line the widths and margins that BufferLine relies
 * on. BufferLine then sorts each line by its length and content into the strips, and PrintPage
 * empties them through the emitter, putting back the margin that was cut off. Widths are counted
 * in bytes of the line.
 */
#include "print/print_strips.h"

#include <algorithm>
#include <utility>

#include "print/list_file_reader.h"

namespace brolaj {

PrintStrips::PrintStrips(const PrinterCodeTable& codes, const FrameSet& frames, Emitter emit)
    : codes_(codes), frames_(frames), emit_(std::move(emit)) {}

// The same test as PrintRun's, so the page count there and the pages printed here turn on the same
// lines.
bool PrintStrips::HoldsFormFeed(std::string_view line) const {
  const std::string& formFeed = codes_[pcFormFeed];
  return !formFeed.empty() && line.find(formFeed) != std::string_view::npos;
}

dos::DosError PrintStrips::PrepareStrips(const std::string& fileName, bool centred, int64_t byteLimit) {
  widths_.fill(0);
  FreeStrips();
  ListFileReader reader;
  if (const dos::DosError e = reader.Open(fileName, byteLimit); e != dos::kOk) return e;
  std::string top;
  if (reader.Next(top) == ListFileReader::Result::kError) return dos::kReadFault;
  // An empty code never matches, so with an empty landscape mark the list is taken as portrait.
  auto holds = [&top](const std::string& code) { return !code.empty() && top.find(code) != std::string::npos; };
  const bool condensed = holds(codes_[pcCondensedOn]);
  const bool landscape = holds(codes_[pcLandscapeMark]);
  const size_t widthEntry = condensed ? (landscape ? pcWidthCondensedLandscape : pcWidthCondensedPortrait)
                                      : (landscape ? pcWidthNormalLandscape : pcWidthNormalPortrait);
  pageWidth_ = PrinterLineWidth(codes_[widthEntry]);
  std::string line;
  while (top.find(frames_.DoubleTopLeft) == std::string::npos) {
    const ListFileReader::Result r = reader.Next(line);
    if (r == ListFileReader::Result::kError) return dos::kReadFault;
    if (r == ListFileReader::Result::kEnd) break;
    top = std::move(line);
  }
  reader.Close();

  tableWidth_ = top.size();
  // A blank top line gives npos, which min turns into the whole length.
  margin_ = std::min(top.find_first_not_of(' '), top.size());
  indent_.clear();
  // Centring uses the full line width, so it must come before the first column is taken off
  // pageWidth_. A width of 100 and a table of 80 give 10 spaces.
  if (centred && pageWidth_ > int64_t(tableWidth_) && (pageWidth_ - int64_t(tableWidth_)) / 2 > 0) {
    indent_.assign(size_t((pageWidth_ - int64_t(tableWidth_)) / 2), ' ');
  }
  leftMargin_.assign(margin_, ' ');

  const size_t junction = top.find(frames_.DoubleTopJunction);
  // Counts the characters up to and including the first junction. Without a junction it passes the
  // end of the line, leaving no column groups, and the list becomes tableless.
  firstColumn_ = junction == std::string::npos ? top.size() + 1 : junction + 1;
  pageWidth_ -= int(firstColumn_);  // a line holds at most kPrintLineMax + 1 characters
  const std::string_view rest = std::string_view(top).substr(std::min(firstColumn_, top.size()));
  // The column groups, each ending at a double top junction, packed in order.
  size_t strip = 0;
  for (size_t start = 0; start < rest.size() && strip < kStripCount;) {
    const size_t end = rest.find(frames_.DoubleTopJunction, start);
    const size_t length = (end == std::string_view::npos ? rest.size() : end + 1) - start;
    const int64_t group = int64_t(length);
    // For a first column of 11 and a line width of 45, 34 remain: groups of 20, 20 and 10 give
    // strips of 20 and 30. A group wider than the page stands alone in its strip.
    if (group > pageWidth_ || widths_[strip] + group > pageWidth_) ++strip;
    if (strip < kStripCount) widths_[strip] += int(group);
    start += length;
  }
  tableless_ = std::all_of(widths_.begin(), widths_.end(), [](int w) { return w == 0; });
  return dos::kOk;
}

void PrintStrips::AddToUsed(size_t from, const std::string& line) {
  for (size_t i = from; i < kStripCount; ++i) {
    if (Used(i)) strips_[i].push_back(line);
  }
}

// A strip cut at a junction would end in a character that points on to the next column; its
// closing counterpart replaces it. Characters without a pair stay.
char PrintStrips::RightEdge(char last) const {
  const std::pair<char, char> edges[] = {
      {frames_.DoubleTopJunction, frames_.DoubleTopRight},
      {frames_.DoubleCross, frames_.DoubleRightJunction},
      {frames_.DoubleBottomJunction, frames_.DoubleBottomRight},
      {frames_.SingleCross, frames_.SingleRightJunction},
      {frames_.SingleLeftJunction, frames_.SingleVertical},
      {frames_.SingleBottomJunction, frames_.SingleRightJunction},
      {frames_.SingleTopJunction, frames_.SingleRightJunction},
  };
  for (const auto& [from, to] : edges) {
    if (last == from) return to;
  }
  return last;
}

// The head goes into each strip before the pieces, so strips_[i].back() is this line's own row.
// Margin 2 and first column 11 take 9 characters from the third on.
void PrintStrips::BufferTableLine(const std::string& x) {
  const std::string head = x.substr(std::min(margin_, x.size()), firstColumn_ - std::min(margin_, firstColumn_));
  strips_[0].push_back(head);
  AddToUsed(1, head);
  size_t at = std::min(firstColumn_, x.size());
  for (size_t i = 0; i < kStripCount; ++i) {
    if (widths_[i] == 0) continue;
    const std::string piece = x.substr(at, size_t(widths_[i]));
    at += piece.size();
    if (piece.empty()) continue;
    std::string& line = strips_[i].back();
    line += piece;
    line.back() = RightEdge(line.back());
  }
}

void PrintStrips::BufferLine(const std::string& x) {
  const size_t lead = x.find_first_not_of(' ');
  const bool formFeed = HoldsFormFeed(x);
  if (lead == std::string::npos) {
    // Blank lines and form feeds go to every used strip: the first keep the rows level, the second
    // end each strip's own page.
    AddToUsed(0, " ");
  } else if (x.size() == tableWidth_) {
    BufferTableLine(x);
  } else if (formFeed) {
    AddToUsed(0, x);
  } else if (!tableless_ && x.find("pag.") != std::string::npos) {
    // The page-number line, right-aligned to the table: each strip takes its right end.
    for (size_t i = 0; i < kStripCount; ++i) {
      if (widths_[i] != 0) strips_[i].push_back(x.substr(x.size() - std::min(x.size(), size_t(widths_[i]))));
    }
  } else {
    // The margin's spaces come back when the line is printed; a line with fewer loses none
    // of its text.
    strips_[0].push_back(x.substr(std::min(lead, margin_)));
    // A space holds the row in the other strips, so table rows below stay level across the sheets.
    AddToUsed(1, " ");
  }
  // Comes after the line is stored, so the form feed leaves with the page it closes.
  if (formFeed) PrintPage();
}

// Empty strips emit nothing, so a second call in a row is harmless.
void PrintStrips::PrintPage() {
  for (auto& strip : strips_) {
    for (const std::string& line : strip) {
      emit_(marginAfterText_ ? indent_ + line + leftMargin_ : indent_ + leftMargin_ + line);
    }
    strip.clear();
  }
}

void PrintStrips::FreeStrips() {
  for (auto& strip : strips_) {
    strip.clear();
    strip.shrink_to_fit();
  }
}

}  // namespace brolaj
