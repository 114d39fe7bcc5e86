// ReportViewer: the scrolling pane of a report window. It shows a list file with its first
// HeaderRows lines fixed at the top and its first FixedColumns columns fixed at the left,
// both never scrolled away; the other lines scroll under the header and the other columns to
// the right of the fixed ones. One pane row (MarkedRow) is highlighted and a mouse press
// moves it; Enter or a double click chooses the file's line under it (under a row of the
// header: the first line below the header), for the window's owner to open what that line
// stands for. The page steps leave one row and one column of the last
// page in view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/tv/scroller.h"
#include "print/list_file_lines.h"

namespace brolaj {

class ReportViewer : public tv::TScroller {
 public:
  // Reads the file now; when it cannot be opened says "Nu pot deschide fisierul <name>." and
  // stays empty, so that Valid(cmValid) refuses it. A file larger than the viewer holds
  // shows its beginning, after a message that says so.
  ReportViewer(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar,
               std::string fileName, int32_t headerRows, int32_t fixedColumns);

  void Draw() override;
  void HandleEvent(tv::TEvent& event) override;
  // Limit.X is the longest line, Limit.Y the number of lines; the page steps leave room for
  // the fixed rows and columns.
  void SetLimit(int32_t x, int32_t y) override;
  bool Valid(uint16_t command) override;

  const std::string& FileName() const { return fileName_; }
  int32_t HeaderRows() const { return headerRows_; }
  int32_t FixedColumns() const { return fixedColumns_; }
  // The number of lines kept at the top: HeaderRows, or all lines of a shorter file.
  int32_t HeaderLineCount() const;
  int32_t MarkedRow() const { return markedRow_; }
  // The file's line under the marked row, from 0; -1 when no line of the file is there.
  int64_t MarkedLine() const;
  // Called with the chosen line (see ChosenLine) on Enter or a double click; none by default.
  void OnChoose(std::function<void(int64_t line)> choose) { choose_ = std::move(choose); }
  const ListFileLines& Lines() const { return lines_; }

 private:
  // The marked line; for a marked row in the header, the first line shown below it.
  int64_t ChosenLine() const;

  std::string fileName_;
  ListFileLines lines_;
  int32_t headerRows_;
  int32_t fixedColumns_;
  int32_t markedRow_;
  bool loaded_ = true;
  std::function<void(int64_t)> choose_;
};

}  // namespace brolaj
