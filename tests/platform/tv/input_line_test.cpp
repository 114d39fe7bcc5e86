// Input lines: editing keys, overwrite mode, the maximum length, select-all on focus, the
// cursor set from outside, horizontal scrolling with its arrows, the character range, the
// mouse, and the length-prefixed record.
#include "platform/tv/input_line.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace {

using namespace controltest;

struct Line {
  explicit Line(int32_t maxLen, int32_t width = 12) : line(TRect(0, 0, width, 1), maxLen) {
    line.SetState(sfSelected, true);
  }
  void Type(std::string_view s) {
    for (char c : s) Press(line, KeyForChar(uint8_t(c)));
  }
  TInputLine line;
};

TEST(InputLineTest, EditingKeys) {
  Line l(20);
  l.Type("abcdef");
  Press(l.line, kbHome);
  Press(l.line, kbRight);
  Press(l.line, kbDel);  // a_cdef
  EXPECT_EQ(l.line.Text(), "acdef");
  Press(l.line, kbEnd);
  Press(l.line, kbBack);
  Press(l.line, kbLeft);
  l.Type("X");
  EXPECT_EQ(l.line.Text(), "acdXe");
  EXPECT_EQ(l.line.CurPos(), 4);
  Press(l.line, kbIns);  // overwrite mode
  l.Type("YZW");
  EXPECT_EQ(l.line.Text(), "acdXYZW");
  Press(l.line, kbIns);
  Press(l.line, kbHome);
  l.Type("-");
  EXPECT_EQ(l.line.Text(), "-acdXYZW");
  Press(l.line, 0x0019);  // Ctrl+Y clears
  EXPECT_EQ(l.line.Text(), "");
}

TEST(InputLineTest, KeepsToItsMaximumLength) {
  Line l(4);
  l.Type("abcdef");
  EXPECT_EQ(l.line.Text(), "abcd");
  l.line.SetText("123456");
  EXPECT_EQ(l.line.Text(), "1234");
  EXPECT_THROW(TInputLine(TRect(0, 0, 5, 1), 256), std::logic_error);
}

TEST(InputLineTest, SelectingSelectsAllAndTypingReplaces) {
  TInputLine line(TRect(0, 0, 12, 1), 10);
  line.SetText("old");
  line.SelectAll(false);
  line.SetState(sfSelected, true);
  EXPECT_EQ(line.SelStart(), 0);
  EXPECT_EQ(line.SelEnd(), 3);
  Press(line, KeyForChar('n'));
  EXPECT_EQ(line.Text(), "n");
  line.SetText("again");
  Press(line, kbBack);  // deletes the selection
  EXPECT_EQ(line.Text(), "");
}

TEST(InputLineTest, CursorSetFromOutsideDropsTheSelection) {
  Line l(10);
  l.line.SetText("abcdef");
  l.line.SetCurPos(2);
  EXPECT_EQ(l.line.SelStart(), l.line.SelEnd());
  l.Type("X");
  EXPECT_EQ(l.line.Text(), "abXcdef");
  l.line.SetCurPos(99);
  EXPECT_EQ(l.line.CurPos(), 7);
}

TEST(InputLineTest, CharacterRangeLimitsTyping) {
  Line l(10);
  l.line.SetCharRange('0', '9');
  l.Type("a1b2 3");
  EXPECT_EQ(l.line.Text(), "123");
  // Other keys still pass on to the owner.
  TEvent enter = TEvent::Key(kbEnter);
  l.line.HandleEvent(enter);
  EXPECT_EQ(enter.what, evKeyDown);
}

TEST(InputLineTest, LongTextScrollsWithArrowsShown) {
  Painter p(8, 1);
  auto* line = p.Add(std::make_unique<TInputLine>(TRect(0, 0, 8, 1), 20));
  line->SetState(sfSelected, true);
  line->SetText("abcdefghijkl");
  // The cursor at the end: the first 6 characters are scrolled off to the left.
  EXPECT_EQ(p.Row(0, 8), "◄ghijkl ");
  Press(*line, kbHome);
  EXPECT_EQ(p.Row(0, 8), " abcdef►");
  for (int i = 0; i < 7; ++i) Press(*line, kbRight);
  EXPECT_EQ(line->FirstPos(), 1);
  EXPECT_EQ(p.Row(0, 8), "◄bcdefg►");
}

TEST(InputLineTest, ColoursAndCursorInADialog) {
  term::HeadlessBackEnd screen(20, 5);
  TApplication app(screen);
  app.Init();
  TDialog d(TRect(0, 0, 20, 3), "");
  auto* line = d.Insert(std::make_unique<TInputLine>(TRect(1, 1, 9, 2), 20));
  d.SetData(Bytes{12, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 0, 0, 0, 0, 0, 0, 0, 0});
  screen.Do([&] {
    EXPECT_EQ(screen.TextAt(1, 2, 8), "◄ghijkl ");
    EXPECT_EQ(screen.AttrAt(1, 2), kInputArrows);
    EXPECT_EQ(screen.AttrAt(2, 2), kInputSelected);
    EXPECT_EQ(screen.AttrAt(8, 2), kInputNormal);
    EXPECT_EQ(screen.CursorX(), 8);
    EXPECT_TRUE(screen.CursorVisible());
  });
  // A click places the cursor: column 3 of the line shows the text's 'i', at 8.
  screen.Click(4, 2).Do([&] {
    EXPECT_EQ(line->CurPos(), 8);
    EXPECT_EQ(line->SelStart(), line->SelEnd());
  });
  // A drag selects.
  screen.Mouse(3, 2, term::kMouseLeft).Mouse(6, 2, term::kMouseLeft).Mouse(6, 2, 0).Do([&] {
    EXPECT_EQ(line->SelStart(), 7);
    EXPECT_EQ(line->SelEnd(), 10);
  });
  // A double click selects it all; a press held on the left arrow scrolls back.
  screen.Click(5, 2).Click(5, 2).Do([&] {
    EXPECT_EQ(line->SelStart(), 0);
    EXPECT_EQ(line->SelEnd(), 12);
  });
  screen.Mouse(1, 2, term::kMouseLeft).Ticks(12).Mouse(1, 2, 0).Do([&] { EXPECT_EQ(line->FirstPos(), 0); });
  screen.Key(kbEsc);
  TProgram::deskTop->ExecView(&d);
}

TEST(InputLineTest, RecordIsALengthByteAndTheText) {
  TInputLine line(TRect(0, 0, 10, 1), 5);
  EXPECT_EQ(line.DataSize(), 6u);
  line.SetData(Bytes{9, 'a', 'b', 'c', 'd', 'e'});  // a length beyond the maximum is cut
  EXPECT_EQ(line.Text(), "abcde");
  line.SetText("xy");
  Bytes rec(6, 0xEE);
  line.GetData(rec);
  EXPECT_EQ(rec, (Bytes{2, 'x', 'y', 0, 0, 0}));
  Bytes wrong(5);
  EXPECT_THROW(line.GetData(wrong), std::logic_error);
  EXPECT_THROW(line.SetData(Bytes(7)), std::logic_error);
}

}  // namespace
