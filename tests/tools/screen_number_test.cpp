// Reading a number off the screen for the tape: the digits around a clicked cell along its
// row, with and without thousands delimiters, operators, clicks beside a number, numbers at
// the row's ends (never joined with the next row), and numbers with hundreds of digits.
#include "tools/screen_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/term/headless_back_end.h"
#include "platform/tv/screen.h"
#include "platform/tv/view.h"
#include "support/scripted_user_interface.h"
#include "tools/tape_view.h"

namespace {

// A root view that shows fixed rows of text.
class Rows : public tv::TView {
 public:
  Rows(int32_t width, int32_t height, std::vector<std::string> rows)
      : TView(tv::TRect(0, 0, width, height)), rows_(std::move(rows)) {}
  void Draw() override {
    for (int32_t y = 0; y < size.y; ++y) {
      tv::TDrawBuffer b;
      b.MoveChar(0, ' ', 0x07, size.x);
      if (size_t(y) < rows_.size()) b.MoveStr(0, rows_[size_t(y)], 0x07);
      WriteLine(0, y, size.x, 1, b);
    }
  }

 private:
  std::vector<std::string> rows_;
};

struct Screen {
  Screen(int32_t width, std::vector<std::string> rows)
      : backEnd(width, 4), screen(backEnd), view(width, 4, std::move(rows)) {
    screen.SetRoot(&view);
  }
  long double Read(int32_t x, int32_t y, bool delimiters) {
    return brolaj::ReadScreenNumber(screen, x, y, delimiters);
  }
  term::HeadlessBackEnd backEnd;
  tv::TScreen screen;
  Rows view;
};

TEST(ScreenNumberTest, DelimitedAmountReadsFromAnyOfItsCharacters) {
  testing_support::ScriptedUserInterface ui;
  Screen s(80, {"Sold: 1.539.223,05 lei"});
  // Columns 6 to 17 hold the amount: digits, the dots and the comma.
  for (int32_t x = 6; x <= 17; ++x) EXPECT_EQ(s.Read(x, 0, true), 1539223.05L) << "column " << x;
  EXPECT_EQ(ui.beeps(), 0);
}

TEST(ScreenNumberTest, WithoutDelimitersTheCommaEndsAndDotsAreDecimalPoints) {
  testing_support::ScriptedUserInterface ui;
  Screen s(80, {"Sold: 1.539.223,05 lei", "  1539223.05  12,5"});
  EXPECT_EQ(s.Read(8, 0, false), 0);  // 1.539.223 is no number
  EXPECT_EQ(ui.beeps(), 1);
  EXPECT_EQ(s.Read(17, 0, false), 5);  // right of the comma only "05"
  EXPECT_EQ(s.Read(4, 1, false), 1539223.05L);
  EXPECT_EQ(s.Read(14, 1, false), 12);
  EXPECT_EQ(s.Read(17, 1, false), 5);
  EXPECT_EQ(ui.beeps(), 1);
}

TEST(ScreenNumberTest, OperatorsSetTheTapeOperatorAndOtherCharactersGiveNothing) {
  testing_support::ScriptedUserInterface ui;
  Screen s(80, {"a + b - c * d / e 7"});
  const struct {
    int32_t x;
    uint8_t op;
  } operators[] = {{2, '+'}, {6, '-'}, {10, '*'}, {14, '/'}};
  for (const auto& o : operators) {
    brolaj::TapeOperator = 0;
    EXPECT_EQ(s.Read(o.x, 0, true), 0);
    EXPECT_EQ(brolaj::TapeOperator, o.op);
  }
  brolaj::TapeOperator = 0;
  EXPECT_EQ(s.Read(0, 0, true), 0);   // a letter
  EXPECT_EQ(s.Read(1, 0, true), 0);   // a blank
  EXPECT_EQ(s.Read(40, 3, true), 0);  // an empty row
  EXPECT_EQ(s.Read(-1, 0, true), 0);  // off the screen
  EXPECT_EQ(s.Read(80, 0, true), 0);
  EXPECT_EQ(brolaj::TapeOperator, 0);
  EXPECT_EQ(ui.beeps(), 0);
  EXPECT_EQ(s.Read(18, 0, true), 7);
}

TEST(ScreenNumberTest, NumbersStopAtTheRowsEnds) {
  testing_support::ScriptedUserInterface ui;
  // "12" ends row 0 in the last two columns; "34" starts row 1 in column 0.
  Screen s(80, {std::string(78, ' ') + "12", "34 x"});
  EXPECT_EQ(s.Read(79, 0, true), 12);
  EXPECT_EQ(s.Read(0, 1, true), 34);
  EXPECT_EQ(ui.beeps(), 0);
}

TEST(ScreenNumberTest, HundredsOfDigitsAcrossAWideScreenReadWhole) {
  testing_support::ScriptedUserInterface ui;
  Screen s(400, {"1" + std::string(299, '0'), std::string(400, '.')});
  EXPECT_EQ(s.Read(150, 0, false), 1e299L);
  EXPECT_EQ(s.Read(150, 1, true), 0);  // only delimiters: empty, one bell
  EXPECT_EQ(ui.beeps(), 1);
}

}  // namespace
