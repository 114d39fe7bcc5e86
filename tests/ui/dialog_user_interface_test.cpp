// The seam shown on screen: MessageBox reaches the dialog box, the notice and the busy
// indicator appear on the desktop and go, the bell reaches the back end, and the shutdown
// clears the screen's notices before it runs the shell's own.
#include "ui/dialog_user_interface.h"

#include <gtest/gtest.h>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "ui/message_box.h"

namespace {

class DialogUserInterfaceTest : public ::testing::Test {
 protected:
  DialogUserInterfaceTest() : screen(80, 25), app(screen) {
    app.Init();
    previous = brolaj::SetUserInterface(&ui);
  }
  ~DialogUserInterfaceTest() override { brolaj::SetUserInterface(previous); }

  size_t Windows() const { return tv::TProgram::deskTop->SubViews().size() - 1; }  // less the background

  term::HeadlessBackEnd screen;
  tv::TApplication app;
  int shutDowns = 0;
  brolaj::DialogUserInterface ui{[this] { ++shutDowns; }};
  brolaj::UserInterface* previous;
};

TEST_F(DialogUserInterfaceTest, MessageBoxShowsTheDialogBox) {
  screen.Do([&] { EXPECT_EQ(screen.TextAt(20, 8, 40), "╔═[■]═════════ Informatie ═════════════╗"); });
  screen.Key(tv::kbEnter);
  EXPECT_EQ(brolaj::MessageBox("Gata", 0x0402), brolaj::cmOK);
}

TEST_F(DialogUserInterfaceTest, NoticeReplacesTheOneBeforeAndGoes) {
  ui.ShowNotice("Asteapta!...Citesc:", "CSimplu.dat");
  ui.ShowNotice("Asteapta!...Scriu:", "Sintetic.dat");
  app.Screen().Flush();
  EXPECT_EQ(Windows(), 1u);
  EXPECT_TRUE(screen.Contains("Asteapta!...Scriu:"));
  EXPECT_TRUE(screen.Contains("Sintetic.dat"));
  EXPECT_FALSE(screen.Contains("CSimplu.dat"));
  ui.HideNotice();
  ui.HideNotice();
  app.Screen().Flush();
  EXPECT_EQ(Windows(), 0u);
  EXPECT_FALSE(screen.Contains("Sintetic.dat"));
}

TEST_F(DialogUserInterfaceTest, BusyIndicatorShownOnce) {
  ui.ShowBusy();
  ui.ShowBusy();
  app.Screen().Flush();
  EXPECT_EQ(Windows(), 1u);
  EXPECT_TRUE(screen.Contains("Wait"));
  ui.HideBusy();
  app.Screen().Flush();
  EXPECT_EQ(Windows(), 0u);
}

TEST_F(DialogUserInterfaceTest, BeepRingsTheBackEnd) {
  ui.Beep();
  ui.Beep();
  EXPECT_EQ(screen.Beeps(), 2);
}

TEST_F(DialogUserInterfaceTest, ShutDownTakesTheNoticesAwayAndRunsTheShellsShutdownOnce) {
  ui.ShowNotice("Asteapta!", "x");
  ui.ShowBusy();
  ui.ShutDown();
  EXPECT_EQ(Windows(), 0u);
  EXPECT_EQ(shutDowns, 1);
  ui.ShutDown();
  EXPECT_EQ(shutDowns, 1);
}

}  // namespace
