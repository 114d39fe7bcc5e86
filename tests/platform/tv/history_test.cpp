// History buttons: the line's text recorded when it loses the focus and when a button
// closes the dialog, the pop-up offering the texts newest first (the current one skipped),
// Enter putting the choice into the line, Esc leaving it, and the texts offered again to
// another dialog with the same id.
#include "platform/tv/history.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "platform/tv/button.h"
#include "platform/tv/input_line.h"

namespace {

using namespace controltest;

class HistoryTest : public AppTest {
 protected:
  HistoryTest() : AppTest(40, 14) {}

  // A dialog with a line of history id 1 and its button, and OK.
  std::unique_ptr<TDialog> NewDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 11), "");
    line = d->Insert(std::make_unique<TInputLine>(TRect(2, 2, 16, 3), 20));
    d->Insert(std::make_unique<THistory>(TRect(16, 2, 19, 3), line, 1));
    d->Insert(std::make_unique<TButton>(TRect(2, 8, 12, 10), "O~K~", cmOK, bfDefault));
    d->SelectNext(false);
    return d;
  }
  TInputLine* line = nullptr;
};

TEST_F(HistoryTest, TextIsRecordedOnLeavingTheLineAndOnOK) {
  auto d = NewDialog();
  screen.Type("Cluj").Key(kbTab).Do([&] {
    ASSERT_EQ(HistoryCount(1), 1);
    EXPECT_EQ(HistoryStr(1, 0), "Cluj");
  });
  screen.Key(kbShiftTab).Type("Iasi").Key(kbEnter);
  EXPECT_EQ(Run(*d), cmOK);
  ASSERT_EQ(HistoryCount(1), 2);
  EXPECT_EQ(HistoryStr(1, 1), "Iasi");
}

TEST_F(HistoryTest, PopUpOffersTheTextsNewestFirst) {
  HistoryAdd(1, "Arad");
  HistoryAdd(1, "Cluj");
  HistoryAdd(2, "Other list");
  auto d = NewDialog();
  line->SetText("Iasi");
  screen.Key(kbDown).Do([&] {
    // Over the line, from the row above it: Iasi just recorded, then the older texts.
    EXPECT_EQ(screen.TextAt(1, 2, 16), "╔═[■]══════════╗");
    EXPECT_EQ(screen.TextAt(1, 3, 16), "║ Iasi         ▲");
    EXPECT_EQ(screen.TextAt(1, 4, 16), "║ Cluj         ▒");
    EXPECT_EQ(screen.TextAt(1, 5, 16), "║ Arad         ▒");
    EXPECT_EQ(screen.TextAt(1, 6, 16), "║              ■");  // the bar follows item 1 of 0..2
    EXPECT_EQ(screen.AttrAt(3, 4), 0x2F);  // the one before the current text has the focus
    EXPECT_EQ(screen.AttrAt(3, 5), 0x1F);
  });
  screen.Key(kbDown).Key(kbEnter).Do([&] {
    EXPECT_EQ(line->Text(), "Arad");
    EXPECT_EQ(line->SelEnd(), 4);  // all selected
    EXPECT_EQ(screen.TextAt(1, 4, 16), "                ");  // the pop-up is gone
  });
  screen.Key(kbEsc);
  Run(*d);
}

TEST_F(HistoryTest, EscLeavesTheLineAndAClickOpensToo) {
  HistoryAdd(1, "Arad");
  auto d = NewDialog();
  line->SetText("Bacau");
  screen.Click(17, 3).Do([&] { EXPECT_TRUE(screen.TextAt(1, 3, 16).starts_with("║ Bacau")); });
  screen.Key(kbEsc).Do([&] { EXPECT_EQ(line->Text(), "Bacau"); });
  screen.Key(kbEsc);
  EXPECT_EQ(Run(*d), cmCancel);
}

TEST_F(HistoryTest, TextsAreOfferedAgainToTheNextDialog) {
  {
    auto first = NewDialog();
    screen.Type("Brasov").Key(kbEnter);
    Run(*first);
  }
  auto second = NewDialog();
  screen.Key(kbDown).Do([&] { EXPECT_EQ(screen.TextAt(1, 3, 16), "║ Brasov       ▲"); });
  screen.Key(kbEnter).Key(kbEsc);
  Run(*second);
  EXPECT_EQ(line->Text(), "Brasov");
}

}  // namespace
