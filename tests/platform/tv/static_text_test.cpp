// Static text: carriage returns end lines, 0x03 centres a line and what it wraps into,
// long lines wrap at words, a word wider than the view is cut.
#include "platform/tv/static_text.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace {

using namespace controltest;

// Rows come back padded to the full width, so expected strings must spell out their trailing
// blanks. Text below the last row is dropped.
std::vector<std::string> Draw(const std::string& text, int32_t width, int32_t height) {
  Painter p(width, height);
  p.Add(std::make_unique<TStaticText>(TRect(0, 0, width, height), text));
  std::vector<std::string> rows;
  for (int32_t y = 0; y < height; ++y) rows.push_back(p.Row(y, width));
  return rows;
}

TEST(StaticTextTest, LinesWrapAndCentre) {
  // The \x03 before "Ab" is a separate literal because a hex escape would swallow the A and b as
  // digits. Centring puts half the spare columns, rounded down, on the left: "one two" leaves 3 of
  // 10, so 1 goes in front. The 11 characters of "invalid...." are cut at 10, and the last dot is
  // centred on the third row, leaving no room for the next line.
  const struct {
    std::string text;
    std::vector<std::string> rows;
  } cases[] = {
      {"Ab\rcd", {"Ab        ", "cd        ", "          "}},
      {"a\r\nb", {"a         ", "b         ", "          "}},
      {"\x03" "Ab", {"    Ab    ", "          ", "          "}},
      {"one two three four", {"one two   ", "three four", "          "}},
      {"abcdefghijklmn", {"abcdefghij", "klmn      ", "          "}},
      {"\x03one two three\rleft", {" one two  ", "  three   ", "left      "}},
      {"\x03Numar invalid....\r\x03(vezi:1)", {"  Numar   ", "invalid...", "    .     "}},
      {"a\r\r\rb\rc", {"a         ", "          ", "          "}},
  };
  for (const auto& c : cases) EXPECT_EQ(Draw(c.text, 10, 3), c.rows) << c.text;
}

TEST(StaticTextTest, UsesItsPaletteEntryThroughTheDialog) {
  term::HeadlessBackEnd screen(20, 6);
  TApplication app(screen);
  app.Init();
  auto* d = TProgram::deskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 20, 4), ""));
  auto* t = d->Insert(std::make_unique<TStaticText>(TRect(1, 1, 19, 2), "x"));
  app.Screen().Flush();
  EXPECT_EQ(screen.TextAt(1, 2, 2), "x ");
  EXPECT_EQ(screen.AttrAt(1, 2), kStaticText);
  t->SetText("\x03yz");
  app.Screen().Flush();
  // The view is 18 wide, so two characters leave 8 blanks on each side.
  EXPECT_EQ(screen.TextAt(1, 2, 18), "        yz        ");
}

}  // namespace
