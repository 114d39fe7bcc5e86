// ListFileLines: the lines of a list file (CP437 text, lines ended by CR LF or LF) as the
// report window shows them: printer codes taken out, NUL bytes as blanks. The lines lie one
// after the other in one buffer. A line of up to kShownLineMax characters is kept whole; a
// longer one keeps its beginning and ends with kLineCutMark. At most kShownTextMax bytes and
// kShownLineCount lines are held, and at most twice kShownTextMax bytes are read, so a huge
// file (or an endless device) shows only its beginning (TooLarge).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.h"
#include "print/printer_codes.h"

namespace brolaj {

constexpr size_t kShownLineMax = 65536;
constexpr size_t kShownTextMax = size_t(128) << 20;
constexpr size_t kShownLineCount = 8'000'000;
constexpr char kLineCutMark = '\xAF';  // »

// How much of a file is held.
struct ShownLimits {
  size_t textMax = kShownTextMax;
  size_t lineCount = kShownLineCount;
};

class ListFileLines {
 public:
  size_t Count() const { return starts_.size() - 1; }
  std::string_view Line(size_t index) const {
    return std::string_view(text_).substr(starts_[index], starts_[index + 1] - starts_[index]);
  }
  // The length of the longest line.
  int32_t Longest() const { return longest_; }
  // Some line was cut.
  bool Cut() const { return cut_; }
  // The file holds more than is kept.
  bool TooLarge() const { return tooLarge_; }
  // Reading stopped at a read error or for want of memory; the lines before are kept.
  bool Stopped() const { return stopped_; }

  // Reads `fileName` (a DOS name) with the codes of `codes` taken out. Gives the error of
  // opening it; later failures keep what was read and say so in TooLarge and Stopped.
  dos::DosError Load(const std::string& fileName, const PrinterCodeTable& codes, ShownLimits limits = {});

 private:
  std::string text_;
  std::vector<uint32_t> starts_{0};
  int32_t longest_ = 0;
  bool cut_ = false;
  bool tooLarge_ = false;
  bool stopped_ = false;
};

}  // namespace brolaj
