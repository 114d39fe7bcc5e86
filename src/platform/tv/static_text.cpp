/*
 * Lays the text out again at every Draw, one row at a time. The position p runs through the text
 * across the rows, and centre stays set over wrapped rows until a line end clears it.
 */
#include "platform/tv/static_text.h"

#include <algorithm>
#include <utility>

namespace tv {
namespace {

constexpr char kCentre = '\x03';
constexpr char kLineEnd = '\r';

}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string text) : TView(bounds), text_(std::move(text)) {}

const TPalette* TStaticText::GetPalette() const {
  static const TPalette palette{6};
  return &palette;
}

std::string TStaticText::GetText() const { return text_; }

void TStaticText::SetText(std::string text) {
  text_ = std::move(text);
  DrawView();
}

void TStaticText::Draw() {
  const uint8_t color = MapColor(1);
  // Fetched once per Draw, so all rows come from the same text even if a subclass builds it on
  // demand.
  const std::string s = GetText();
  const size_t len = s.size();
  const size_t width = size_t(std::max(size.x, 0));
  size_t p = 0;
  bool centre = false;
  for (int32_t y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    if (p < len && width > 0) {
      if (s[p] == kCentre) {
        centre = true;
        ++p;
      }
      // Take words (with the spaces before them) while they fit the row.
      const size_t start = p;
      size_t lastWordEnd = p;
      do {
        lastWordEnd = p;
        while (p < len && s[p] == ' ') ++p;
        while (p < len && s[p] != ' ' && s[p] != kLineEnd) ++p;
      } while (p < len && p < start + width && s[p] != kLineEnd);
      // The last word went past the row, so go back to the end of the word before it: at width 10,
      // "hello brave world" stops at 5, then at 11. A first word that is too long is cut at the
      // width.
      if (p > start + width) p = lastWordEnd > start ? lastWordEnd : start + width;
      const size_t count = p - start;
      // count is at most width here, so the subtraction cannot wrap; 7 characters in 20 columns
      // start at column 6.
      const int32_t x = centre ? int32_t((width - count) / 2) : 0;
      b.MoveStr(x, std::string_view(s).substr(start, count), color);
      while (p < len && s[p] == ' ') ++p;
      if (p < len && s[p] == kLineEnd) {
        centre = false;
        ++p;
        if (p < len && s[p] == '\n') ++p;
      }
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

}  // namespace tv
