// PrinterCodeFilter: takes the printer control codes out of a line of a list file before it
// is shown on screen. The codes are entries 0 to 19 of a printer code table, removed in the
// order 0, 2, 3, 1, 4 ... 19 (empty entries skipped), each until none is left. A line that
// holds no code's first byte is left as it is without any search.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "print/printer_codes.h"

namespace brolaj {

class PrinterCodeFilter {
 public:
  explicit PrinterCodeFilter(const PrinterCodeTable& codes);

  // Removes the codes from `line` in place.
  void Remove(std::string& line) const;
  // Whether `line` holds the first byte of some code (only such lines can change).
  bool MayHoldCode(std::string_view line) const;

 private:
  std::vector<std::string> codes_;  // in the order of removal
  std::array<bool, 256> leadByte_{};
  std::string leads_;  // the distinct first bytes
};

}  // namespace brolaj
