// Buttons whose command is disabled, and buttons that cannot take the focus and broadcast
// their command (as the calculator's keys).
#include "platform/tv/button.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace {

using namespace controltest;

constexpr uint16_t cmKey = 100;

class ButtonTest : public AppTest {};

TEST_F(ButtonTest, DisabledCommandDisablesItsButtonUntilEnabled) {
  TView::DisableCommand(cmYes);
  TDialog d(TRect(0, 0, 30, 6), "");
  auto* yes = d.Insert(std::make_unique<TButton>(TRect(2, 2, 12, 4), "~D~a", cmYes, bfNormal));
  d.Insert(std::make_unique<TButton>(TRect(14, 2, 24, 4), "~N~u", cmNo, bfNormal));
  screen.Key(GetAltCode('d')).Do([&] {
    EXPECT_TRUE(yes->GetState(sfDisabled));
    EXPECT_EQ(screen.AttrAt(4, 3), kButtonDisabled);
    TView::EnableCommand(cmYes);
  });
  screen.Ticks(2).Do([&] { EXPECT_FALSE(yes->GetState(sfDisabled)); });
  screen.Key(GetAltCode('d'));
  EXPECT_EQ(Run(d), cmYes);
  TView::EnableCommand(cmYes);  // the run put back the command set it started with
}

TEST_F(ButtonTest, BroadcastButtonsKeepTheFocusWhereItIs) {
  RecordingDialog d(TRect(0, 0, 30, 6), "");
  auto* other = d.Insert(std::make_unique<TButton>(TRect(2, 2, 12, 4), "~O~ther", cmOK, bfDefault));
  auto key = std::make_unique<TButton>(TRect(14, 2, 19, 4), "~7~", cmKey, bfBroadcast);
  key->options &= uint16_t(~ofSelectable);
  TButton* seven = d.Insert(std::move(key));
  d.SelectNext(false);
  screen.Click(16, 3).Do([&] {
    EXPECT_EQ(d.Count(cmKey), 1u);
    EXPECT_EQ(d.Current(), other);
    EXPECT_EQ(d.infos.back(), seven);
  });
  screen.Key(GetAltCode('7')).Key(KeyForChar('7')).Key(kbEsc);
  Run(d);
  EXPECT_EQ(d.Count(cmKey), 3u);
}

// Tab from OK to Cancel: OK loses its selected face (its hot key keeps its colour), Cancel
// takes one; nothing else on the screen is sent again.
TEST_F(ButtonTest, MovingTheFocusSendsOnlyTheButtonsFaces) {
  TDialog d(TRect(0, 0, 30, 6), "");
  d.Insert(std::make_unique<TButton>(TRect(2, 2, 12, 4), "O~K~", cmOK, bfDefault));
  d.Insert(std::make_unique<TButton>(TRect(14, 2, 24, 4), "Cancel", cmCancel, bfNormal));
  d.SelectNext(false);
  screen.Do([&] { EXPECT_EQ(screen.AttrAt(3, 3), kButtonSelected); });
  screen.Key(kbTab).Do([&] {
    EXPECT_EQ(screen.CellsInLastDraw(), 7 + 8);
    EXPECT_EQ(screen.AttrAt(3, 3), kButtonNormal);
    EXPECT_EQ(screen.AttrAt(15, 3), kButtonSelected);
  });
  screen.Key(kbEsc);
  Run(d);
}

}  // namespace
