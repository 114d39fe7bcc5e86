// The period indicator on a headless screen: its first text, the working period after an
// update, centred on the middle column of row ScreenHeight - 2 in colour 2, and centred
// again on a resized screen.
#include "data/period_indicator.h"

#include <gtest/gtest.h>

#include "data/working_period.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"

namespace {

class PeriodIndicatorTest : public ::testing::Test {
 protected:
  PeriodIndicatorTest() : screen(80, 25), app(screen) {
    app.Init();
    brolaj::PeriodCaption = "SRL";
    brolaj::CurrentMonth = 3;
    brolaj::CurrentYear = 1998;
    brolaj::CurrentWarehouse = "DEPOZIT CENTRAL";
    indicator = app.Insert(std::make_unique<brolaj::PeriodIndicator>());
  }
  ~PeriodIndicatorTest() override {
    brolaj::PeriodCaption.clear();
    brolaj::CurrentMonth = 0;
  }

  term::HeadlessBackEnd screen;
  tv::TApplication app;
  brolaj::PeriodIndicator* indicator;
};

TEST_F(PeriodIndicatorTest, StartsAsTheEmptyMarksOnTheMiddleColumn) {
  EXPECT_EQ(indicator->Text(), "\xDD \xDE");
  EXPECT_EQ(indicator->GetBounds(), tv::TRect(39, 23, 42, 24));  // 40 - 3 div 2
  app.Screen().Flush();
  EXPECT_EQ(screen.TextAt(39, 23, 3), "▌ ▐");
}

TEST_F(PeriodIndicatorTest, UpdateShowsThePeriodAtColumn24InColour2) {
  indicator->Update();
  app.Screen().Flush();
  EXPECT_EQ(indicator->GetBounds(), tv::TRect(24, 23, 56, 24));  // 32 columns: 40 - 16
  EXPECT_EQ(screen.TextAt(23, 23, 34), "░▌SRL ►Mar.1998◄ DEPOZIT CENTRAL▐░");
  EXPECT_EQ(screen.AttrAt(24, 23), (*app.GetPalette())[2]);
  EXPECT_EQ(screen.AttrAt(55, 23), (*app.GetPalette())[2]);
}

TEST_F(PeriodIndicatorTest, OpeningPeriodAndAResizedScreen) {
  brolaj::CurrentMonth = 0;
  screen.Resize(132, 43);
  screen.Do([&] {
    indicator->Update();
    // 36 columns on a 132 x 43 screen: row 41, from 66 - 18.
    EXPECT_EQ(indicator->GetBounds(), tv::TRect(48, 41, 84, 42));
    EXPECT_EQ(indicator->Text(), "\xDDSRL \x10Initial.1998\x11 DEPOZIT CENTRAL\xDE");
  });
  screen.Wait(1);
  tv::TEvent e;
  app.GetEvent(e);  // takes the resize
  app.GetEvent(e);  // runs the check
}

}  // namespace
