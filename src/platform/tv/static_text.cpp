#include "platform/tv/static_text.h"

#include <algorithm>
#include <utility>

namespace tv {
namespace {

constexpr char kCentre = '\x03';
constexpr char kLineEnd = '\r';

// One row of `s` from `p` on, as the text wraps in `width` columns: where the row's text
// starts, how long it is and whether it is centred; `p` moves to the next row's start and
// `centre` says whether the rows after it stay centred (to the end of the line).
struct WrappedRow {
  size_t start = 0;
  size_t count = 0;
  bool centred = false;
};

WrappedRow NextRow(std::string_view s, size_t& p, size_t width, bool& centre) {
  const size_t len = s.size();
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
  if (p > start + width) p = lastWordEnd > start ? lastWordEnd : start + width;
  const WrappedRow row{start, p - start, centre};
  while (p < len && s[p] == ' ') ++p;
  if (p < len && s[p] == kLineEnd) {
    centre = false;
    ++p;
    if (p < len && s[p] == '\n') ++p;
  }
  return row;
}

}  // namespace

int32_t WrappedRowCount(std::string_view text, int32_t width) {
  if (text.empty() || width <= 0) return 0;
  size_t p = 0;
  bool centre = false;
  int32_t rows = 0;
  while (p < text.size()) {
    NextRow(text, p, size_t(width), centre);
    ++rows;
  }
  return rows;
}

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
  const std::string s = GetText();
  const size_t width = size_t(std::max(size.x, 0));
  size_t p = 0;
  bool centre = false;
  for (int32_t y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    if (p < s.size() && width > 0) {
      const WrappedRow row = NextRow(s, p, width, centre);
      const int32_t x = row.centred ? int32_t((width - row.count) / 2) : 0;
      b.MoveStr(x, std::string_view(s).substr(row.start, row.count), color);
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

}  // namespace tv
