// The tape: its picture with entries, rule, total, operators and closing row; the total of
// every operator and "Error" for a division by zero; what it takes from the events (double
// clicks on the screen, "+ - * /" except "/" in a line that keeps it, Del, the clipboard
// keys and their status-line commands) and what it leaves; a full tape rings, and grows no
// further however often it is picked.
#include "tools/tape_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "platform/tv/input_line.h"
#include "platform/tv/window.h"
#include "support/scripted_user_interface.h"
#include "ui/clipboard.h"

namespace {

using brolaj::TapeView;

class TapeTest : public ::testing::Test {
 protected:
  TapeTest() : screen(80, 25), app(screen) {
    app.Init();
    brolaj::TapeOperator = 0;
    brolaj::OpenTape();
    tape = brolaj::Tape();
  }
  ~TapeTest() override { brolaj::CloseTape(); }

  // Picks `value` with the operator `op` (0 for the default).
  void Add(uint8_t op, long double value) {
    brolaj::TapeOperator = op;
    tape->Pick(value);
  }
  // Gives `e` to the tape; true when it took it.
  bool Takes(tv::TEvent e) {
    tape->TakeEvent(e);
    return e.what == tv::evNothing;
  }
  static tv::TEvent DoubleClick(int32_t x, int32_t y, uint8_t buttons = tv::mbLeftButton) {
    tv::TEvent e;
    e.what = tv::evMouseDown;
    e.mouse = {{x, y}, buttons, true};
    return e;
  }
  std::vector<std::string> Picture() {
    app.Screen().Flush();
    std::vector<std::string> rows;
    for (int32_t y = 11; y < 24; ++y) rows.push_back(screen.TextAt(0, y, 18));
    return rows;
  }

  testing_support::ScriptedUserInterface ui;
  term::HeadlessBackEnd screen;
  tv::TApplication app;
  TapeView* tape = nullptr;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(TapeTest, OpensOnceAtTheBottomLeftAndCloses) {
  ASSERT_NE(tape, nullptr);
  EXPECT_EQ(tape->GetBounds(), tv::TRect(0, 11, 18, 24));
  brolaj::OpenTape();
  EXPECT_EQ(brolaj::Tape(), tape);
  brolaj::CloseTape();
  EXPECT_EQ(brolaj::Tape(), nullptr);
  brolaj::CloseTape();  // nothing to close
  brolaj::OpenTape();
  tape = brolaj::Tape();
  EXPECT_TRUE(tape->Entries().empty());
}

TEST_F(TapeTest, PictureShowsEntriesRuleTotalAndOperators) {
  Add(0, 1539223.05L);
  Add('-', 100);
  Add('*', 2);
  const std::string blank(18, ' ');
  const std::vector<std::string> expected = {
      "\u2580 ORVEX \u2580" + std::string(9, ' '),
      "        1539223.05",
      "-           100.00",
      "*             2.00",
      Repeat("\u2500", 18),
      "=       3078246.10",
      blank, blank, blank, blank, blank,
      " +++ --- *** ///  ",
      Repeat("\u2584", 18)};
  EXPECT_EQ(Picture(), expected);
  EXPECT_EQ(screen.AttrAt(5, 12), 0x70);  // the menus' normal colour
}

TEST_F(TapeTest, EightEntriesLeaveRoomForTheRuleAndTheTotal) {
  for (int i = 1; i <= 8; ++i) Add('+', i);
  const auto picture = Picture();
  EXPECT_EQ(picture[8], "+             8.00");
  EXPECT_EQ(picture[9], Repeat("\u2500", 18));
  EXPECT_EQ(picture[10], "=            36.00");
}

TEST_F(TapeTest, TotalAppliesEachOperatorInOrder) {
  const struct {
    std::vector<std::pair<uint8_t, long double>> entries;
    const char* total;
  } cases[] = {
      {{}, "0.00"},
      {{{'*', 5}}, "5.00"},  // the first entry's operator is ignored
      {{{0, 5}, {'+', 3}, {'*', 2}}, "16.00"},
      {{{0, 10}, {'-', 4}, {'/', 3}}, "2.00"},
      {{{0, 1}, {'/', 3}}, "0.33"},
      {{{0, -2}, {'*', 0.5L}}, "-1.00"},
  };
  for (const auto& c : cases) {
    while (!tape->Entries().empty()) tape->RemoveLast();
    for (const auto& [op, value] : c.entries) Add(op, value);
    EXPECT_EQ(tape->TotalText().value_or("none"), c.total);
  }
  EXPECT_EQ(brolaj::Tape()->Entries().size(), 2u);
  EXPECT_EQ(tape->Entries()[1].op, '*');
}

TEST_F(TapeTest, EntryWithoutOperatorAdds) {
  Add(0, 4);
  Add(0, 6);
  EXPECT_EQ(tape->Entries()[1].op, '+');
  EXPECT_EQ(tape->TotalText(), "10.00");
}

TEST_F(TapeTest, TotalThatIsNoNumberOrTooWideShowsErrorAndCopiesNothing) {
  const struct {
    std::vector<std::pair<uint8_t, long double>> entries;
  } cases[] = {
      {{{0, 10}, {'/', 0}}},                    // a division by zero
      {{{0, 1e13L}, {'/', 1e-4940L}}},          // beyond the 80-bit range
      {{{0, 1e13L}, {'*', 1e13L}}},             // 27 digits: wider than the column
  };
  for (const auto& c : cases) {
    while (!tape->Entries().empty()) tape->RemoveLast();
    for (const auto& [op, value] : c.entries) Add(op, value);
    EXPECT_EQ(tape->TotalText(), std::nullopt);
    EXPECT_EQ(Picture()[4], "=            Error");
    brolaj::SetClipboardText("kept");
    EXPECT_TRUE(Takes(tv::TEvent::Key(tv::kbCtrlIns)));
    EXPECT_TRUE(Takes(tv::TEvent::Command(brolaj::cmCopyNumber)));
    EXPECT_EQ(brolaj::ClipboardText(), "kept");
  }
}

TEST_F(TapeTest, CopyAndPasteOfTheTotalAndTheClipboard) {
  brolaj::SetClipboardText("kept");
  EXPECT_FALSE(Takes(tv::TEvent::Key(tv::kbCtrlIns)));  // an empty tape lets it pass
  EXPECT_FALSE(Takes(tv::TEvent::Command(brolaj::cmCopyNumber)));
  EXPECT_EQ(brolaj::ClipboardText(), "kept");

  brolaj::SetClipboardText("-1234.5");
  EXPECT_TRUE(Takes(tv::TEvent::Key(tv::kbShiftIns)));
  brolaj::TapeOperator = '*';
  brolaj::SetClipboardText("2");
  EXPECT_TRUE(Takes(tv::TEvent::Command(brolaj::cmPasteNumber)));
  ASSERT_EQ(tape->Entries().size(), 2u);
  EXPECT_TRUE(Takes(tv::TEvent::Key(tv::kbCtrlIns)));
  EXPECT_EQ(brolaj::ClipboardText(), "-2469.00");

  // Text that is no number, and 0, add nothing but are taken all the same.
  for (const char* clip : {"abc", "0", "", "1 200"}) {
    brolaj::SetClipboardText(clip);
    EXPECT_TRUE(Takes(tv::TEvent::Key(tv::kbShiftIns))) << clip;
  }
  EXPECT_EQ(tape->Entries().size(), 2u);
  EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(TapeTest, OperatorKeysAreTakenExceptInALineForAPath) {
  for (uint8_t c : {'+', '-', '*', '/'}) {
    EXPECT_TRUE(Takes(tv::TEvent::Key(tv::KeyForChar(c)))) << c;
    EXPECT_EQ(brolaj::TapeOperator, c);
  }
  EXPECT_FALSE(Takes(tv::TEvent::Key(tv::KeyForChar('7'))));
  EXPECT_FALSE(Takes(tv::TEvent::Key(tv::kbEnter)));

  auto* window = tv::TProgram::deskTop->Insert(
      std::make_unique<tv::TWindow>(tv::TRect(20, 2, 60, 8), "Fisier", tv::wnNoNumber));
  auto* line = window->Insert(std::make_unique<tv::TInputLine>(tv::TRect(2, 2, 30, 3), 79));
  window->SetCurrent(line, tv::TGroup::SelectMode::normalSelect);
  EXPECT_TRUE(Takes(tv::TEvent::Key(tv::KeyForChar('-'))));
  EXPECT_EQ(brolaj::TapeOperator, '-');
  line->options |= brolaj::ofPathLine;
  brolaj::TapeOperator = '+';
  for (uint8_t c : {'+', '-', '*', '/'}) EXPECT_FALSE(Takes(tv::TEvent::Key(tv::KeyForChar(c)))) << c;
  EXPECT_EQ(brolaj::TapeOperator, '+');
}

TEST_F(TapeTest, DelRemovesTheLastEntryAndPassesOnAnEmptyTape) {
  EXPECT_FALSE(Takes(tv::TEvent::Key(tv::kbDel)));
  Add(0, 1);
  Add('+', 2);
  EXPECT_TRUE(Takes(tv::TEvent::Key(tv::kbDel)));
  ASSERT_EQ(tape->Entries().size(), 1u);
  EXPECT_EQ(tape->TotalText(), "1.00");
  EXPECT_TRUE(Takes(tv::TEvent::Key(tv::kbDel)));
  EXPECT_FALSE(Takes(tv::TEvent::Key(tv::kbDel)));
}

TEST_F(TapeTest, LeftDoubleClickPicksTheNumberUnderTheMouse) {
  Add(0, 25);
  Picture();
  // The tape's own first entry, "25.00", at columns 13 to 17 of screen row 12.
  EXPECT_FALSE(Takes(DoubleClick(15, 12, tv::mbRightButton)));
  tv::TEvent single = DoubleClick(15, 12);
  single.mouse.doubleClick = false;
  EXPECT_FALSE(Takes(single));
  brolaj::TapeOperator = '*';
  EXPECT_TRUE(Takes(DoubleClick(15, 12)));
  ASSERT_EQ(tape->Entries().size(), 2u);
  EXPECT_EQ(tape->Entries()[1].op, '*');
  EXPECT_EQ(tape->TotalText(), "625.00");
  // A click on the operators' row sets the operator and adds nothing.
  EXPECT_TRUE(Takes(DoubleClick(5, 22)));
  EXPECT_EQ(brolaj::TapeOperator, '-');
  // So does a click on a blank cell of the desktop.
  EXPECT_TRUE(Takes(DoubleClick(40, 5)));
  EXPECT_EQ(tape->Entries().size(), 2u);
  EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(TapeTest, FullTapeRingsForEveryPickAndStaysFull) {
  for (int i = 1; i <= 8; ++i) Add('+', i);
  Add('+', 9);  // the ninth
  EXPECT_EQ(ui.beeps(), 1);
  brolaj::SetClipboardText("5");
  for (int i = 0; i < 100000; ++i) Takes(tv::TEvent::Key(tv::kbShiftIns));
  EXPECT_EQ(ui.beeps(), 100001);
  EXPECT_EQ(tape->Entries().size(), 8u);
  EXPECT_EQ(tape->TotalText(), "36.00");
}

TEST_F(TapeTest, ValueTooWideForItsColumnRingsAndIsNotAdded) {
  brolaj::SetClipboardText("123456789012345");  // 18 characters with its decimals
  Takes(tv::TEvent::Key(tv::kbShiftIns));
  EXPECT_TRUE(tape->Entries().empty());
  EXPECT_EQ(ui.beeps(), 1);
  brolaj::SetClipboardText("-1234567890123.99");  // 17: fits
  Takes(tv::TEvent::Key(tv::kbShiftIns));
  EXPECT_EQ(tape->Entries().size(), 1u);
}

}  // namespace
