// The status line's keys and hints chosen by the help context of the view in front.
#include <gtest/gtest.h>

#include "test_views.h"

namespace {

using namespace tvtest;

class HintedStatusLine : public TStatusLine {
 public:
  using TStatusLine::TStatusLine;
  // Only contexts 1001 to 9999 get a hint, so 1187 gives "ctx 1187" while 1000 and 10000 give an
  // empty string and their rows show keys alone.
  std::string Hint(uint16_t ctx) override {
    return ctx >= 1001 && ctx <= 9999 ? "ctx " + std::to_string(ctx) : std::string();
  }
};

class StatusApp : public TestApp {
 public:
  using TestApp::TestApp;
  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& r) override {
    // The ranges include both ends and leave 1 to 999 uncovered, which the test with context 500
    // relies on. An item with empty text is not drawn but its key still works, as F6 does with
    // command 160. The fourth value, true, marks an item that is left out while its command is
    // disabled.
    return std::make_unique<HintedStatusLine>(
        TRect(r.a.x, r.b.y - 1, r.b.x, r.b.y),
        std::vector<TStatusDef>{
            {0, 0, {{"~F1~ Help", kbF1, cmHelp}, {"~Alt-X~ Exit", kbAltX, cmQuit}, {"", kbF6, 160}}},
            {1000, 1000, {{"~F1~ Help la help", kbF1, 101}}},
            {1001, 9999, {{"~F2~ Calc", kbF2, 153}, {"", kbAltX, cmQuit}}},
            {10000, 10000,
             {{"~F2~ Calc", kbF2, 153}, {"~AltE~ Export", GetAltCode('E'), 242, true}, {"~F3~ Gest", kbF3, 109}}}});
  }
};

// Records the commands that reach it.
class RecordingDialog : public TDialog {
 public:
  using TDialog::TDialog;
  // The base class goes first, so only commands it leaves unhandled are recorded. Clearing them
  // stops them here: a recorded cmQuit does not go on to end the application.
  void HandleEvent(TEvent& event) override {
    TDialog::HandleEvent(event);
    if (event.what == evCommand) {
      commands.push_back(event.message.command);
      ClearEvent(event);
    }
  }
  std::vector<uint16_t> commands;
};

class StatusLineTest : public ::testing::Test {
 protected:
  // The application keeps using the screen, so the screen has to be declared, and thus built,
  // before it.
  StatusLineTest() : screen(40, 6), app(screen) { app.Init(); }
  uint16_t RunDialog(RecordingDialog& d) { return TProgram::deskTop->ExecView(&d); }
  term::HeadlessBackEnd screen;
  StatusApp app;
};

TEST_F(StatusLineTest, DesktopContextShowsItsKeysAndTakesItsHotKeys) {
  screen.Do([&] {
    EXPECT_EQ(screen.Row(5), " F1 Help  Alt-X Exit                    ");
    EXPECT_EQ(screen.AttrAt(0, 5), 0x70);
    EXPECT_EQ(screen.AttrAt(1, 5), 0x74);
    EXPECT_EQ(screen.AttrAt(4, 5), 0x70);
  });
  // These keys are queued and play once Run starts. Alt-X comes last because it ends the loop, and
  // cmQuit is not among the recorded commands.
  screen.Key(kbF1).Key(kbF6).Key(kbAltX);
  app.Run();
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmHelp, 160}));
}

TEST_F(StatusLineTest, ContextsInsideRangesChooseTheirDefinitionAndHint) {
  RecordingDialog d(TRect(0, 0, 20, 3), "D");
  d.helpCtx = 1187;
  screen.Do([&] { EXPECT_EQ(screen.Row(5), " F2 Calc │ ctx 1187                     "); });
  // Esc has to come last, since it ends the dialog with cmCancel; the keys before it are handled
  // while the dialog is still modal.
  screen.Key(kbAltX).Key(kbF2).Key(kbF1).Key(kbEsc);
  EXPECT_EQ(RunDialog(d), cmCancel);
  EXPECT_EQ(d.commands, (std::vector<uint16_t>{cmQuit, 153}));  // F1 is no key of this range

  RecordingDialog help(TRect(0, 0, 20, 3), "H");
  help.helpCtx = 1000;
  screen.Do([&] { EXPECT_EQ(screen.TextAt(0, 5, 18), " F1 Help la help  "); });
  screen.Key(kbAltX).Key(kbF1).Key(kbEsc);
  EXPECT_EQ(RunDialog(help), cmCancel);
  EXPECT_EQ(help.commands, std::vector<uint16_t>{101});  // Alt-X does not quit here
}

TEST_F(StatusLineTest, AContextOutsideEveryRangeShowsNoKeysAndTakesNone) {
  RecordingDialog d(TRect(0, 0, 20, 3), "D");
  d.helpCtx = 500;
  screen.Do([&] {
    EXPECT_EQ(screen.Row(5), std::string(40, ' '));
    EXPECT_EQ(screen.AttrAt(0, 5), 0x70);
  });
  screen.Key(kbAltX).Key(kbF1).Key(kbF2).Key(kbEsc);
  EXPECT_EQ(RunDialog(d), cmCancel);
  EXPECT_TRUE(d.commands.empty());
}

TEST_F(StatusLineTest, DisabledCommandsAreGreyAndTakeNoKeyAndClicksSendCommands) {
  TView::DisableCommand(cmHelp);
  screen.Wait(1).Do([&] {
    EXPECT_EQ(screen.AttrAt(1, 5), 0x78);
    EXPECT_EQ(screen.AttrAt(4, 5), 0x78);
  });
  // Column 3 lies in the grey "F1 Help" and sends nothing; column 12 lies in "Alt-X Exit", which
  // starts at column 10.
  screen.Key(kbF1).Click(3, 5).Click(12, 5);
  app.Run();  // the click on "Alt-X Exit" quits
  EXPECT_TRUE(app.commands.empty());
}

// An item shown only while its command is enabled leaves no gap: the items after it move up,
// and a click where it would be reaches the next one.
TEST_F(StatusLineTest, AnItemForAnEnabledCommandOnlyIsLeftOutWhileItIsDisabled) {
  RecordingDialog d(TRect(0, 0, 20, 3), "D");
  d.helpCtx = 10000;
  TView::DisableCommand(242);
  screen.Wait(1).Do([&] { EXPECT_EQ(screen.Row(5), " F2 Calc  F3 Gest                       "); });
  // With the export item left out, "F3 Gest" starts at column 10, so the click at column 11 sends
  // 109 and Alt-E sends nothing.
  screen.Key(GetAltCode('E')).Click(11, 5);
  screen.Do([] { TView::EnableCommand(242); }).Wait(1).Do([&] {
    EXPECT_EQ(screen.Row(5), " F2 Calc  AltE Export  F3 Gest          ");
  });
  // Now "AltE Export" covers columns 10 to 20, so the key and the same click each send 242.
  screen.Key(GetAltCode('E')).Click(11, 5).Key(kbEsc);
  EXPECT_EQ(RunDialog(d), cmCancel);
  EXPECT_EQ(d.commands, (std::vector<uint16_t>{109, 242, 242}));
}

}  // namespace
