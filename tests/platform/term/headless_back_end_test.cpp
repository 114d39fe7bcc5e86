// The headless screen: cells read as Unicode text and attributes, the script of input with
// its fake clock, waiting until a condition holds, and failing instead of hanging.
#include <gtest/gtest.h>

#include "platform/term/headless_back_end.h"
#include "platform/term/key_codes.h"

namespace {

using term::Cell;
using term::CellChange;
using term::HeadlessBackEnd;
using term::InputEvent;

TEST(HeadlessBackEnd, CellsReadAsUnicodeTextAndAttributes) {
  HeadlessBackEnd s(4, 2);
  // Each change is a column, a row and a cell of CP437 code and attribute. The last one lies
  // outside the 4 by 2 grid: it is not shown, yet CellsInLastDraw counts it, giving 6.
  const CellChange changes[] = {{0, 0, Cell{0xC9, 0x1F}}, {1, 0, Cell{0x86, 0x70}},
                                {2, 0, Cell{0x00, 0x07}}, {3, 0, Cell{'x', 0x07}},
                                {1, 1, Cell{0xB0, 0x71}}, {9, 9, Cell{'!', 0x07}}};
  s.Draw(changes);
  EXPECT_EQ(s.Row(0), "╔ă x");
  EXPECT_EQ(s.Text(), "╔ă x\n ░");
  // Text drops the blanks at the end of a row, while TextAt keeps the ones it was asked for.
  EXPECT_EQ(s.TextAt(1, 1, 2), "░ ");
  EXPECT_EQ(s.AttrAt(0, 0), 0x1F);
  EXPECT_EQ(s.AttrAt(1, 1), 0x71);
  EXPECT_EQ(s.CellsInLastDraw(), 6);
  EXPECT_TRUE(s.Contains("ă x"));
  EXPECT_FALSE(s.Contains("!"));
  EXPECT_EQ(s.CellAt(-1, 0), Cell{});
}

TEST(HeadlessBackEnd, ScriptGivesKeysMouseAndIdleTimeInOrder) {
  HeadlessBackEnd s(10, 3);
  int checks = 0;
  // These calls only queue steps; the steps are carried out in order by the ReadEvent calls below.
  s.Type("a1").Wait(100).Do([&] { ++checks; }).Click(2, 1, term::kMouseRight).Key(term::kbF10, term::kbCtrlShift);
  auto e = s.ReadEvent(55);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->keyCode, 0x1E61);
  EXPECT_EQ(s.ReadEvent(55)->keyCode, 0x0231);
  EXPECT_FALSE(s.ReadEvent(55));  // 55 of the 100 ms pass
  EXPECT_EQ(s.NowMs(), 55);
  EXPECT_FALSE(s.ReadEvent(55));
  // The second wait takes just the 45 ms that were left, not another 55.
  EXPECT_EQ(s.NowMs(), 100);
  e = s.ReadEvent(55);  // the check runs, then the press comes
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(e->kind, InputEvent::Kind::Mouse);
  EXPECT_EQ(e->buttons, term::kMouseRight);
  // Click queued a press and a release; the release has no button set.
  EXPECT_EQ(s.ReadEvent(55)->buttons, 0);
  e = s.ReadEvent(0);
  EXPECT_EQ(e->keyCode, term::kbF10);
  EXPECT_EQ(e->shiftState, term::kbCtrlShift);
  EXPECT_EQ(s.StepsLeft(), 0u);
}

TEST(HeadlessBackEnd, AScriptThatRunsDryThrowsWithTheScreen) {
  HeadlessBackEnd s(5, 1);
  const CellChange c[] = {{0, 0, Cell{'H', 7}}, {1, 0, Cell{'i', 7}}};
  s.Draw(c);
  try {
    s.ReadEvent(55);
    FAIL() << "no exception";
  } catch (const term::ScriptExhausted& e) {
    EXPECT_NE(std::string(e.what()).find("Hi"), std::string::npos);
  }
}

TEST(HeadlessBackEnd, UntilLetsTimePassUntilTheConditionHoldsOrGivesUp) {
  HeadlessBackEnd s(5, 1);
  int polls = 0;
  s.Until([&] { return ++polls == 3; }, "the third poll").Key(term::kbEnter);
  EXPECT_FALSE(s.ReadEvent(55));
  EXPECT_FALSE(s.ReadEvent(55));
  // The condition is polled once a read. Two failed polls pass 55 ms each, and the third succeeds
  // and hands over the key in the same call, so the clock stays at 110.
  EXPECT_EQ(s.ReadEvent(55)->keyCode, term::kbEnter);
  EXPECT_EQ(s.NowMs(), 110);
  s.UntilText("never", 100);
  EXPECT_FALSE(s.ReadEvent(55));
  EXPECT_FALSE(s.ReadEvent(55));
  // Two reads of 55 ms use up the limit of 100, so the third gives up.
  EXPECT_THROW(s.ReadEvent(55), term::ScriptExhausted);
}

TEST(HeadlessBackEnd, ResizeChangesTheGrid) {
  HeadlessBackEnd s(5, 1);
  s.Resize(8, 2);
  // The new size also arrives as an event, as it would from a terminal.
  const auto e = s.ReadEvent(0);
  EXPECT_EQ(e->kind, InputEvent::Kind::Resize);
  EXPECT_EQ(s.Size().width, 8);
  EXPECT_EQ(s.Row(1), "        ");
}

TEST(KeyCodes, AltCodesOfLettersAndDigits) {
  using namespace term::keys;
  EXPECT_EQ(GetAltCode('x'), kbAltX);
  EXPECT_EQ(GetAltCode('X'), kbAltX);
  EXPECT_EQ(GetAltCode('1'), kbAlt1);
  EXPECT_EQ(GetAltCode('9'), 0x8000);
  EXPECT_EQ(GetAltCode('-'), kbNoKey);
  // Alt codes have the scan code in the high byte and 0 in the low one. A low byte that holds a
  // character, as in 0x2064, marks an ordinary key.
  EXPECT_EQ(GetAltChar(0x2000), 'D');
  EXPECT_EQ(GetAltChar(0x7A00), '3');
  EXPECT_EQ(GetAltChar(kbF1), 0);
  EXPECT_EQ(GetAltChar(0x2064), 0);  // a plain "d"
  EXPECT_EQ(KeyForChar(' '), kbSpace);
  EXPECT_EQ(KeyForChar('+'), 0x0D2B);
  // ă has no scan code here, so the high byte is 0 and only the character is given.
  EXPECT_EQ(KeyForChar(0x86), 0x0086);
}

}  // namespace
