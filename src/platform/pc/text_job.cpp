#include "platform/pc/text_job.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/text/cp437.h"

namespace pc {
namespace {

// The entries of the set-up's table that the text needs.
constexpr size_t kFormFeed = 1, kEighthInch = 2, kSixthInch = 3, kCondensedOn = 4, kCondensedOff = 5;
constexpr size_t kLandscapeMark = 18, kPortraitMark = 19, kLastCode = 19;
constexpr size_t kWidthCondensedLandscape = 20, kWidthCondensedPortrait = 21, kWidthNormalLandscape = 22,
                 kWidthNormalPortrait = 23, kLinesPortrait = 24, kLinesLandscape = 25;

// Epson's pitches: 10 characters an inch, 17.14 condensed.
constexpr double kNormalPitch = 10, kCondensedPitch = 17.14;
// The page the geometry must fit whatever paper the queue holds: A4's width, Letter's height.
constexpr int kPaperShortPoints = 595, kPaperLongPoints = 792;

// A number kept as text in the table, spaces removed; `fallback` when there is none or it is
// outside 1 to `largest`.
int TableNumber(const std::vector<std::string>& codes, size_t entry, int fallback, int largest) {
  if (entry >= codes.size()) return fallback;
  int value = 0;
  bool digits = false;
  for (char c : codes[entry]) {
    if (c == ' ') continue;
    if (!std::isdigit(static_cast<unsigned char>(c)) || value > largest) return fallback;
    value = value * 10 + (c - '0');
    digits = true;
  }
  return digits && value >= 1 && value <= largest ? value : fallback;
}

}  // namespace

TextJob::TextJob(std::vector<std::string> printerCodes) : codes_(std::move(printerCodes)) {}

void TextJob::Put(uint8_t byte) {
  pending_ += char(byte);
  Match(false);
}

void TextJob::Finish() {
  Match(true);
  heldLineEnds_.clear();
}

// Takes codes off the front of the pending bytes, the longest code that matches first; bytes
// that start no code are text. Unless this is the end, a front that may still grow into a
// code waits for the next byte.
void TextJob::Match(bool final) {
  const size_t last = std::min(codes_.size(), kLastCode + 1);
  while (!pending_.empty()) {
    size_t matched = last, matchedLength = 0;
    bool mayGrow = false;
    for (size_t entry = 0; entry < last; ++entry) {
      const std::string& code = codes_[entry];
      if (code.empty()) continue;
      if (code.size() > pending_.size()) {
        mayGrow = mayGrow || code.starts_with(pending_);
      } else if (pending_.starts_with(code) && code.size() > matchedLength) {
        matched = entry;
        matchedLength = code.size();
      }
    }
    if (mayGrow && !final) return;
    if (matched < last) {
      pending_.erase(0, matchedLength);
      Code(matched);
    } else {
      Emit(uint8_t(pending_.front()));
      pending_.erase(0, 1);
    }
  }
}

void TextJob::Code(size_t entry) {
  if (entry == kFormFeed) {
    Emit('\f');
    return;
  }
  if (pageBroken_) return;  // the page is set up by the list's start codes
  if (entry == kCondensedOn) condensed_ = true;
  if (entry == kCondensedOff) condensed_ = false;
  if (entry == kEighthInch) eighthInch_ = true;
  if (entry == kSixthInch) eighthInch_ = false;
  if (entry == kLandscapeMark) landscape_ = true;
  if (entry == kPortraitMark) landscape_ = false;
}

void TextJob::Emit(uint8_t byte) {
  if (byte == '\r' || byte == '\n') {
    if (pageBroken_ && utf8_.ends_with('\f')) {
      heldLineEnds_ += char(byte);
    } else {
      utf8_ += char(byte);
    }
    return;
  }
  utf8_ += heldLineEnds_;
  heldLineEnds_.clear();
  if (byte == '\f') pageBroken_ = true;
  text::AppendTextUtf8(utf8_, byte);
}

TextPageGeometry TextJob::Geometry() const {
  TextPageGeometry page;
  page.landscape = landscape_;
  page.charactersPerInch = condensed_ ? kCondensedPitch : kNormalPitch;
  page.linesPerInch = eighthInch_ ? 8 : 6;
  const size_t widthEntry = condensed_ ? (landscape_ ? kWidthCondensedLandscape : kWidthCondensedPortrait)
                                       : (landscape_ ? kWidthNormalLandscape : kWidthNormalPortrait);
  const int width = TableNumber(codes_, widthEntry, 255, 255);
  const int linesAtSixth = TableNumber(codes_, landscape_ ? kLinesLandscape : kLinesPortrait, 40, 1000);
  const double widthInches = ((landscape_ ? kPaperLongPoints : kPaperShortPoints) - 2.0 * page.marginPoints) / 72;
  const double heightInches = ((landscape_ ? kPaperShortPoints : kPaperLongPoints) - 2.0 * page.marginPoints) / 72;
  page.charactersPerInch = std::max(page.charactersPerInch, width / widthInches);
  page.linesPerInch = std::max(page.linesPerInch, linesAtSixth * (page.linesPerInch / 6) / heightInches);
  return page;
}

}  // namespace pc
