// The desktop's tile and cascade over given bounds, cmNext and cmPrev, window numbers
// with Alt+digit, and the window commands following the selected window.
#include <gtest/gtest.h>

#include "test_views.h"

namespace {

using namespace tvtest;

// Runs the application on an 80 x 25 headless screen and checks how commands, keys and direct
// calls change the bounds, order and selection of the desktop's windows. Add puts overlapping
// windows of equal size on the shared static deskTop, and each new one becomes current and goes in
// front of the earlier ones, so w3 is the front window when three are added. Events go straight to
// the application's HandleEvent, except in the Alt+digit test, which also plays a key through Run.
class DesktopTest : public ::testing::Test {
 protected:
  DesktopTest() : screen(80, 25), app(screen) { app.Init(); }
  // The options are ORed in, so those set by the constructor stay; passing 0 adds no ofTileable.
  // The desktop owns the window, and the returned pointer only observes it.
  TWindow* Add(int16_t number, uint16_t extraOptions = ofTileable) {
    auto* w = TProgram::deskTop->Insert(
        std::make_unique<TWindow>(TRect(5, 5, 30, 15), "W" + std::to_string(number), number));
    w->options |= extraOptions;
    return w;
  }
  // Takes the event by value, so a temporary can be passed, but the caller can't see whether it
  // was consumed. Tests that check `what` call HandleEvent themselves.
  void Send(TEvent e) { app.HandleEvent(e); }
  // Must stay declared before app, whose constructor receives it.
  term::HeadlessBackEnd screen;
  TestApp app;
};

TEST_F(DesktopTest, TileThreeWindowsSideBySideFrontWindowFirst) {
  TWindow* w1 = Add(1);
  TWindow* w2 = Add(2);
  TWindow* w3 = Add(3);
  TWindow* fixed = Add(4, 0);  // not tileable: stays where it is
  // Front to back the order is now w3, w2, fixed, w1, so tiling has to skip a window in the middle
  // without leaving a gap.
  fixed->PutInFrontOf(w1);
  Send(TEvent::Command(cmTile));
  // Desktop 80 x 23: columns of 26, 26 and 28 (the last takes the remainder).
  EXPECT_EQ(w3->GetBounds(), TRect(0, 0, 26, 23));
  EXPECT_EQ(w2->GetBounds(), TRect(26, 0, 52, 23));
  EXPECT_EQ(w1->GetBounds(), TRect(52, 0, 80, 23));
  EXPECT_EQ(fixed->GetBounds(), TRect(5, 5, 30, 15));
}

TEST_F(DesktopTest, TileFiveWindowsGivesTheLastColumnTheExtraRow) {
  std::vector<TWindow*> w;
  for (int16_t i = 1; i <= 5; ++i) w.push_back(Add(i));
  TProgram::deskTop->Tile(TRect(0, 0, 80, 23));
  // Two columns of 40; the first holds 2 rows (11, 12), the second 3 (7, 7, 9).
  EXPECT_EQ(w[4]->GetBounds(), TRect(0, 0, 40, 11));
  EXPECT_EQ(w[3]->GetBounds(), TRect(0, 11, 40, 23));
  EXPECT_EQ(w[2]->GetBounds(), TRect(40, 0, 80, 7));
  EXPECT_EQ(w[1]->GetBounds(), TRect(40, 7, 80, 14));
  EXPECT_EQ(w[0]->GetBounds(), TRect(40, 14, 80, 23));
}

TEST_F(DesktopTest, NoTilingWhenATileWouldBeUnderOneColumn) {
  TWindow* w1 = Add(1);
  Add(2);
  Add(3);
  // Three windows want three columns, and 2 / 3 gives a width of 0.
  TProgram::deskTop->Tile(TRect(0, 0, 2, 23));
  EXPECT_EQ(w1->GetBounds(), TRect(5, 5, 30, 15));
}

TEST_F(DesktopTest, CascadeStepsOneColumnAndRowWithTheFrontWindowLast) {
  TWindow* w1 = Add(1);
  TWindow* w2 = Add(2);
  TWindow* w3 = Add(3);
  Send(TEvent::Command(cmCascade));
  EXPECT_EQ(w1->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(w2->GetBounds(), TRect(1, 1, 80, 23));
  EXPECT_EQ(w3->GetBounds(), TRect(2, 2, 80, 23));
  TProgram::deskTop->Cascade(TRect(10, 3, 30, 9));  // the front one would be 18 x 4: too small
  EXPECT_EQ(w3->GetBounds(), TRect(2, 2, 80, 23));
}

TEST_F(DesktopTest, NextBringsTheBackWindowForwardPrevSendsTheCurrentOneBack) {
  TWindow* w1 = Add(1);
  TWindow* w2 = Add(2);
  TWindow* w3 = Add(3);
  EXPECT_EQ(TProgram::deskTop->current, w3);
  EXPECT_TRUE(TView::CommandEnabled(cmNext));
  // Front to back: w3, w2, w1 becomes w1, w3, w2; cmPrev then restores the first order.
  Send(TEvent::Command(cmNext));
  EXPECT_EQ(TProgram::deskTop->current, w1);
  EXPECT_EQ(TProgram::deskTop->First(), w1);
  EXPECT_TRUE(w1->GetState(sfActive));
  EXPECT_FALSE(w3->GetState(sfActive));
  Send(TEvent::Command(cmPrev));
  EXPECT_EQ(TProgram::deskTop->current, w3);
  EXPECT_EQ(TProgram::deskTop->SubViews()[1], w1);  // just in front of the background
  (void)w2;
}

TEST_F(DesktopTest, AltDigitSelectsTheNumberedWindow) {
  TWindow* w1 = Add(1);
  Add(2);
  TWindow* w3 = Add(3);
  TEvent key = TEvent::Key(GetAltCode('1'));
  app.HandleEvent(key);
  EXPECT_EQ(key.what, evNothing);
  EXPECT_EQ(TProgram::deskTop->current, w1);
  TEvent none = TEvent::Key(GetAltCode('7'));
  app.HandleEvent(none);
  EXPECT_EQ(none.what, evKeyDown);  // no window 7: the key goes on
  EXPECT_EQ(TProgram::deskTop->current, w1);
  // Scripted before Run, which returns only once EndModal is called.
  screen.Key(GetAltCode('3')).Do([&] { app.EndModal(cmQuit); }).Wait(1);
  app.Run();
  EXPECT_EQ(TProgram::deskTop->current, w3);
}

TEST_F(DesktopTest, WindowCommandsFollowTheSelectedWindowsFlags) {
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  TWindow* w = Add(1);
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  EXPECT_TRUE(TView::CommandEnabled(cmZoom));
  auto* d = TProgram::deskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 20, 6), "D"));
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  EXPECT_FALSE(TView::CommandEnabled(cmZoom));  // dialogs cannot zoom
  TProgram::deskTop->Delete(d);
  EXPECT_EQ(TProgram::deskTop->current, w);
  EXPECT_TRUE(TView::CommandEnabled(cmZoom));
}

}  // namespace
