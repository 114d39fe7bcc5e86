// Windows and dialogs drawn on a small headless screen, compared with literal text and
// attributes; shadows; clipping; moving, resizing and zooming.
#include <gtest/gtest.h>

#include "platform/tv/frame.h"
#include "test_views.h"

namespace {

using namespace tvtest;

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : screen(24, 8), app(screen) { app.Init(); }
  void Show() { app.Screen().Flush(); }

  term::HeadlessBackEnd screen;
  TestApp app;
};

TEST_F(WindowTest, ActiveWindowWithTitleNumberIconsAndShadow) {
  auto* w = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(1, 0, 21, 5), "Ab", 1));
  Show();
  EXPECT_EQ(screen.Text(),
            "\n"
            "░╔═[■]═══ Ab ═1═[↑]═╗░░░\n"
            "░║                  ║░░░\n"
            "░║                  ║░░░\n"
            "░║                  ║░░░\n"
            "░╚═════════════════─┘░░░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░\n");
  EXPECT_TRUE(w->GetState(sfActive));
  EXPECT_EQ(screen.AttrAt(1, 1), 0x1F);   // active frame of a blue window
  EXPECT_EQ(screen.AttrAt(4, 1), 0x1A);   // close icon
  EXPECT_EQ(screen.AttrAt(3, 1), 0x1F);   // its brackets
  EXPECT_EQ(screen.AttrAt(0, 1), 0x71);   // desktop
  EXPECT_EQ(screen.AttrAt(21, 1), 0x71);  // beside the top row: no shadow
  EXPECT_EQ(screen.AttrAt(21, 2), 0x08);  // shadow, 2 columns right
  EXPECT_EQ(screen.AttrAt(22, 6), 0x08);
  EXPECT_EQ(screen.AttrAt(23, 2), 0x71);
  EXPECT_EQ(screen.AttrAt(2, 6), 0x71);  // shadow row starts 2 columns in
  EXPECT_EQ(screen.AttrAt(3, 6), 0x08);
}

TEST_F(WindowTest, PassiveWindowHasSingleLinesAndNoIcons) {
  auto* back = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 4), "Ab", 2));
  back->state &= uint16_t(~sfShadow);
  back->palette = wpCyanWindow;
  auto* front = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 5, 20, 6), "", 0));
  front->state &= uint16_t(~sfShadow);
  Show();
  EXPECT_FALSE(back->GetState(sfActive));
  EXPECT_EQ(screen.Row(1), "┌─────── Ab ─2─────┐░░░░");
  EXPECT_EQ(screen.Row(4), "└──────────────────┘░░░░");
  EXPECT_EQ(screen.AttrAt(0, 1), 0x37);  // passive frame of a cyan window
}

TEST_F(WindowTest, GreyDialogCentredWithCloseIconOnly) {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 16, 4), "Hi");
  d->options |= ofCentered;
  TProgram::deskTop->Insert(std::move(d));
  Show();
  // Desktop 24 x 6: the dialog starts at column 4, row 1 of the desktop (row 2 of the screen).
  EXPECT_EQ(screen.Row(2), "░░░░╔═[■]═ Hi ═════╗░░░░");
  EXPECT_EQ(screen.Row(3), "░░░░║              ║░░░░");
  EXPECT_EQ(screen.Row(5), "░░░░╚══════════════╝░░░░");
  EXPECT_EQ(screen.AttrAt(4, 2), 0x7F);
  EXPECT_EQ(screen.AttrAt(7, 2), 0x7A);
}

TEST_F(WindowTest, LongTitleIsCutToTheRoomBetweenTheIcons) {
  TProgram::deskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 16, 3), "Consolidare"));
  Show();
  // Room from column 6 to 13, less the two blanks: 6 characters.
  EXPECT_EQ(screen.Row(1), "╔═[■]═ Consol ═╗░░░░░░░░");
}

TEST(WindowClipping, ViewsLargerThanTheScreenAreClipped) {
  term::HeadlessBackEnd tiny(6, 3);
  TestApp app(tiny);
  app.Init();
  TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(-3, 0, 40, 30), "Big", 0));
  app.Screen().Flush();
  EXPECT_EQ(tiny.Text(), "\n■]════\n");
  EXPECT_EQ(tiny.CellsDrawn(), 18);
  // A window wholly off the screen draws nothing; the big one, now passive, loses its icons.
  TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(100, 100, 130, 120), "Off", 0));
  app.Screen().Flush();
  EXPECT_EQ(tiny.Text(), "\n──────\n");
  EXPECT_EQ(tiny.CellsInLastDraw(), 6);
}

// Ends the application's loop from the script.
void Quit(term::HeadlessBackEnd& screen, TProgram& app) {
  screen.Do([&app] { app.EndModal(cmQuit); }).Wait(1);
}

class WindowMoveTest : public ::testing::Test {
 protected:
  WindowMoveTest() : screen(40, 12), app(screen) {
    app.statusDefs = {TStatusDef{0, 0xFFFF,
                                 {{"", kbCtrlF5, cmResize}, {"", kbF5, cmZoom}, {"", kbAltF3, cmClose}}}};
    app.Init();
    w = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(2, 1, 20, 7), "W", 1));
  }
  term::HeadlessBackEnd screen;
  TestApp app;
  TWindow* w;
};

TEST_F(WindowMoveTest, CtrlF5MovesWithArrowsResizesWithShiftArrowsEscUndoes) {
  screen.Key(kbCtrlF5).Key(kbRight).Key(kbRight).Key(kbDown).Key(kbRight, kbLeftShift).Key(kbEnter);
  screen.Do([&] { EXPECT_EQ(w->GetBounds(), TRect(4, 2, 23, 8)); });
  screen.Key(kbCtrlF5).Key(kbLeft).Key(kbUp).Do([&] {
    EXPECT_EQ(w->GetBounds(), TRect(3, 1, 22, 7));
    EXPECT_TRUE(w->frame->GetState(sfDragging));
  });
  screen.Key(kbEsc).Do([&] {
    EXPECT_EQ(w->GetBounds(), TRect(4, 2, 23, 8));
    EXPECT_FALSE(w->frame->GetState(sfDragging));
  });
  // Home and PgUp go to the desktop's corner; the window shrinks no further than 16 x 6.
  screen.Key(kbCtrlF5).Key(kbHome).Key(kbPgUp);
  for (int i = 0; i < 4; ++i) screen.Key(kbLeft, kbRightShift);
  screen.Key(kbUp, kbRightShift).Key(kbEnter);
  Quit(screen, app);
  app.Run();
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 16, 6));
}

TEST_F(WindowMoveTest, MouseDragsTheTitleAndTheCorner) {
  // Global row = desktop row + 1. Title row of the window: y 2; its corner: (19, 7).
  screen.Mouse(8, 2, term::kMouseLeft).Mouse(10, 3, term::kMouseLeft).Mouse(10, 3, 0);
  screen.Do([&] { EXPECT_EQ(w->GetBounds(), TRect(4, 2, 22, 8)); });
  screen.Mouse(21, 8, term::kMouseLeft).Mouse(25, 9, term::kMouseLeft).Mouse(25, 9, 0);
  Quit(screen, app);
  app.Run();
  EXPECT_EQ(w->GetBounds(), TRect(4, 2, 26, 9));
}

TEST_F(WindowMoveTest, ZoomFillsTheDesktopAndComesBack) {
  screen.Key(kbF5).Do([&] { EXPECT_EQ(w->GetBounds(), TRect(0, 0, 40, 10)); });
  screen.Key(kbF5).Do([&] { EXPECT_EQ(w->GetBounds(), TRect(2, 1, 20, 7)); });
  // The zoom icon does it with the mouse: a press and release on it.
  screen.Click(2 + TFrame::ZoomIconX(18) + 1, 2);
  Quit(screen, app);
  app.Run();
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 40, 10));
  EXPECT_NE(screen.Row(1).find("[↕]"), std::string::npos);  // the icon of a zoomed window
}

TEST_F(WindowMoveTest, CloseIconAndAltF3CloseTheWindow) {
  auto* second = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(5, 3, 30, 9), "V", 2));
  screen.Key(kbAltF3).Do([&] {
    ASSERT_EQ(TProgram::deskTop->SubViews().size(), 2u);  // background and the first window
    EXPECT_EQ(TProgram::deskTop->current, w);
  });
  screen.Click(2 + TFrame::kCloseIconX + 1, 2);
  Quit(screen, app);
  app.Run();
  (void)second;
  EXPECT_EQ(TProgram::deskTop->SubViews().size(), 1u);  // the background only
  EXPECT_EQ(TProgram::deskTop->current, nullptr);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
}

}  // namespace
