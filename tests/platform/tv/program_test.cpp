// The application's event loop: modal execution and its result, Valid refusing a command,
// idle passes reaching the modal view, command-set broadcasts, the palette chain and its
// replacement, views drawn over the menu bar, the screen's cells, the mouse, data records,
// and the cells a focus change sends to the back end.
#include <gtest/gtest.h>

#include <stdexcept>

#include "test_views.h"

namespace {

using namespace tvtest;

// Only queues script steps, so it must be called before the app.Run() that plays them. The Wait(1)
// leaves the script one more step after the Do, since a script with nothing left throws
// term::ScriptExhausted.
void Quit(term::HeadlessBackEnd& screen, TProgram& app) {
  screen.Do([&app] { app.EndModal(cmQuit); }).Wait(1);
}

// Counts the idle events it is given and refuses cmOK `refusals` times.
class CountingDialog : public TDialog {
 public:
  // Insertion order matters: Two goes in last and so becomes current, which is why tests that want
  // to begin on One call SelectNext(false) first.
  CountingDialog() : TDialog(TRect(0, 0, 30, 6), "Box") {
    one = Insert(std::make_unique<TestButton>(TRect(2, 2, 8, 3), " One", cmOK));
    two = Insert(std::make_unique<TestButton>(TRect(10, 2, 16, 3), " Two", cmNo));
  }
  void HandleEvent(TEvent& event) override {
    // Counted before the base class sees the event, because an event that has been handled and
    // cleared also reads evNothing and would pass for an idle one.
    if (event.what == evNothing) ++idleEvents;
    TDialog::HandleEvent(event);
  }
  // Each refused cmOK uses up one refusal. With refusals = 1 the first cmOK is turned down and the
  // second goes to TDialog::Valid like other commands.
  bool Valid(uint16_t command) override {
    if (command == cmOK && refusals > 0) {
      --refusals;
      return false;
    }
    return TDialog::Valid(command);
  }
  TestButton* one;
  TestButton* two;
  int idleEvents = 0;
  int refusals = 0;
};

class SaverApp : public TestApp {
 public:
  using TestApp::TestApp;
  void NoEventWaiting() override { ++noEventCalls; }
  int noEventCalls = 0;
};

class ProgramTest : public ::testing::Test {
 protected:
  // The screen is declared before the application, which is built on it. The desktop starts below
  // the menu bar, so desktop row y is screen row y + 1 in the checks that follow.
  ProgramTest() : screen(40, 12), app(screen) { app.Init(); }
  term::HeadlessBackEnd screen;
  SaverApp app;
};

TEST_F(ProgramTest, ModalDialogEndsWithTheCommandOfTheButtonPressed) {
  CountingDialog d;
  d.SelectNext(false);  // the first button inserted
  screen.Do([&] { EXPECT_TRUE(d.one->GetState(sfFocused)); }).Key(kbTab).Do([&] {
    EXPECT_TRUE(d.two->GetState(sfFocused));
  });
  screen.Key(kbSpace);
  // The queued steps are played only now, inside ExecView: Tab moves the focus from One to Two,
  // and Space presses Two, whose command becomes the result.
  EXPECT_EQ(TProgram::deskTop->ExecView(&d), cmNo);
  EXPECT_EQ(d.owner, nullptr);  // taken out again
  EXPECT_FALSE(d.GetState(sfModal));
}

TEST_F(ProgramTest, ValidRefusingCmOKKeepsTheDialogOpen) {
  CountingDialog d;
  d.refusals = 1;
  d.SelectNext(false);
  // The first Space sends cmOK and Valid takes refusals from 1 to 0, so the loop goes on; the
  // second Space finds no refusal left and ends the dialog.
  screen.Key(kbSpace).Do([&] { EXPECT_EQ(d.refusals, 0); }).Key(kbSpace);
  EXPECT_EQ(TProgram::deskTop->ExecView(&d), cmOK);
}

TEST_F(ProgramTest, IdleTimeReachesTheModalViewAsNothingEvents) {
  CountingDialog d;
  screen.Wait(3 * TProgram::kIdleWaitMs).Key(kbEsc);
  EXPECT_EQ(app.ExecView(&d), cmCancel);
  EXPECT_EQ(d.idleEvents, 3);
  EXPECT_EQ(app.idleCount, 3);
  EXPECT_EQ(app.noEventCalls, 3);
  // The clock is the script's own: three waits of 55 ms make 165, and the Esc key adds no time.
  // Each wait gave one idle pass, so all three counters agree.
  EXPECT_EQ(screen.NowMs(), 165);
}

TEST_F(ProgramTest, TheLastViewInsertedIsFocusedUntilSelectNext) {
  CountingDialog d;
  // Nothing has been executed or drawn yet; the current view is already settled by Insert in the
  // constructor.
  EXPECT_EQ(d.current, d.two);
  d.SelectNext(false);
  EXPECT_EQ(d.current, d.one);
  d.SelectNext(true);
  EXPECT_EQ(d.current, d.two);
}

TEST_F(ProgramTest, AScriptThatRunsDryFailsAtOnce) {
  CountingDialog d;
  EXPECT_THROW(TProgram::deskTop->ExecView(&d), term::ScriptExhausted);
  // The dialog lives on this test's stack, so ExecView has to take it out of the desktop even when
  // an exception leaves the loop; otherwise the desktop would keep a pointer to a destroyed view.
  EXPECT_EQ(d.owner, nullptr);
  EXPECT_THROW(app.Run(), term::ScriptExhausted);
}

TEST_F(ProgramTest, CommandSetChangesAreBroadcastAtIdleTime) {
  struct Listener : TView {
    // A plain view's event mask leaves broadcasts out, so without this bit the listener would hear
    // nothing.
    Listener() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
      if (e.what == evBroadcast && e.message.command == cmCommandSetChanged) ++heard;
    }
    int heard = 0;
  };
  auto* listener = TProgram::deskTop->Insert(std::make_unique<Listener>());
  // Disabling twice before the loop runs must still give one broadcast: the change is only flagged
  // here, the first idle pass sends it, and the second finds nothing new.
  TView::DisableCommand(400);
  TView::DisableCommand(400);
  EXPECT_FALSE(TView::CommandEnabled(400));
  screen.Wait(2 * TProgram::kIdleWaitMs);
  Quit(screen, app);
  app.Run();
  EXPECT_EQ(listener->heard, 1);
  // The command set is static and shared by all views. No loop runs after this call, so the flag
  // stays raised for the check.
  TView::EnableCommand(400);
  EXPECT_TRUE(TView::commandSetChanged);
}

TEST_F(ProgramTest, PaletteEntriesAreFoundThroughTheChain) {
  struct Colored : TView {
    // The palette holds indexes into the owner's palette, not attributes; only the application's
    // palette, at the end of the chain, yields attributes.
    Colored(TPalette p) : TView(TRect(0, 0, 1, 1)), palette(std::move(p)) {}
    const TPalette* GetPalette() const override { return &palette; }
    TPalette palette;
  };
  auto* d = TProgram::deskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 20, 5), "D"));
  auto* button = d->Insert(std::make_unique<Colored>(TPalette{10, 12}));
  EXPECT_EQ(button->MapColor(1), 0x20);  // dialog entry 10, application entry 41
  // Each byte is mapped by itself: low byte 1 gives 0x20, and high byte 2 goes through dialog
  // entry 12 to 0x2F, which together make 0x2F20.
  EXPECT_EQ(button->GetColor(0x0201), 0x2F20);
  auto* w = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 5), "W", 0));
  auto* text = w->Insert(std::make_unique<Colored>(TPalette{6}));
  EXPECT_EQ(text->MapColor(1), 0x1E);  // blue window entry 6, application entry 13
  // The chain is walked on each lookup, so changing the window's palette takes effect for a view
  // already inserted.
  w->palette = wpGrayWindow;
  EXPECT_EQ(text->MapColor(1), 0x70);  // grey window entry 6, application entry 29
  auto* wrong = w->Insert(std::make_unique<Colored>(TPalette{40}));
  EXPECT_EQ(wrong->MapColor(1), 0xCF);  // beyond the window's 8 entries
  // A plain TView has no palette of its own, so its index is looked up directly in the
  // application's palette.
  auto* plain = app.Insert(std::make_unique<TView>(TRect(0, 0, 1, 1)));
  EXPECT_EQ(plain->MapColor(2), 0x70);  // a view of the application: menu normal
  EXPECT_EQ(plain->MapColor(22), 0x21);
}

TEST_F(ProgramTest, ReplacingTheApplicationPaletteRedrawsEverything) {
  app.Screen().Flush();
  EXPECT_EQ(screen.AttrAt(0, 1), 0x71);
  // Starting from a full default palette keeps the size at kAppPaletteSize, which SetAppPalette
  // insists on; the three entries tried at the end throw.
  TPalette p = DefaultAppPalette(AppPaletteKind::apColor);
  EXPECT_EQ(p.Size(), kAppPaletteSize);
  p.Set(1, 0x1E);
  app.SetAppPalette(p);
  EXPECT_EQ(screen.AttrAt(0, 1), 0x1E);
  // One entry changed, yet all 480 cells are sent, and without a Flush here: SetAppPalette does
  // the redraw itself.
  EXPECT_EQ(screen.CellsInLastDraw(), 40 * 12);
  EXPECT_THROW(app.SetAppPalette(TPalette{1, 2, 3}), std::logic_error);
}

TEST_F(ProgramTest, MonochromeScreensCastShadowsOfAttribute07) {
  TScreen::mode = ScreenMode::smMonochrome;
  app.InitScreen();
  // The mode is static and is read by InitScreen, so it is put back at once, before a check can
  // fail and leave later tests in monochrome.
  TScreen::mode = ScreenMode::smColor;
  EXPECT_EQ(TScreen::shadowAttr, 0x07);
  EXPECT_EQ(app.paletteKind, AppPaletteKind::apMonochrome);
  TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 10, 4), "", 0));
  app.Screen().Flush();
  // The window covers columns 0 to 9 of screen rows 1 to 4, so column 11 of row 3 lies in the
  // shadow at its right.
  EXPECT_EQ(screen.AttrAt(11, 3), 0x07);
  EXPECT_EQ(screen.AttrAt(0, 1), 0x0F);   // active frame
  EXPECT_EQ(screen.AttrAt(20, 5), 0x70);  // desktop
  app.InitScreen();
  EXPECT_EQ(TScreen::shadowAttr, 0x08);
}

TEST_F(ProgramTest, ViewsOfTheApplicationAreDrawnOverTheMenuBarAndStatusLine) {
  struct Clock : TView {
    Clock() : TView(TRect(34, 0, 40, 1)) {}
    void Draw() override { WriteStr(0, 0, "12:00 ", 2); }
  };
  app.Insert(std::make_unique<Clock>());
  app.Screen().Flush();
  EXPECT_EQ(screen.TextAt(34, 0, 6), "12:00 ");
  EXPECT_EQ(screen.AttrAt(34, 0), 0x70);
}

TEST_F(ProgramTest, ScreenCellsAreReadMovedBlankedAndRestored) {
  auto* w = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 10, 4), "", 0));
  // Without its shadow the window occupies exactly the 10 x 4 cells that are moved and blanked
  // below.
  w->state &= uint16_t(~sfShadow);
  TScreen& s = app.Screen();
  EXPECT_EQ(s.ReadCell(0, 1).ch, 0xC9);  // ╔
  EXPECT_EQ(s.ReadCell(0, 1).attr, 0x1F);
  // Column 99 is off the 40-column screen; reading there gives a blank.
  EXPECT_EQ(s.ReadCell(99, 1).ch, ' ');
  s.MoveBlock(TRect(0, 1, 10, 5), TPoint{20, 3});
  s.BlankBlock(TRect(0, 1, 10, 5), 0x07);
  s.Flush();
  EXPECT_EQ(screen.TextAt(20, 3, 10), "╔═[■][↑]═╗");
  EXPECT_EQ(screen.TextAt(0, 1, 12), "          ░░");
  EXPECT_EQ(screen.AttrAt(0, 1), 0x07);
  // Redraw paints from the views, so the window comes back and the moved picture, which belongs to
  // no view, gives way to the desktop.
  app.Redraw();
  EXPECT_EQ(screen.TextAt(0, 1, 10), "╔═[■][↑]═╗");
  EXPECT_EQ(screen.TextAt(20, 3, 10), "░░░░░░░░░░");
}

// Records the mouse events it gets.
struct MouseLog : TView {
  MouseLog() : TView(TRect(0, 0, 40, 10)) { eventMask = evMouse; }
  void HandleEvent(TEvent& e) override {
    if (e.what & evMouse) events.push_back(e);
  }
  std::vector<TEvent> events;
};

TEST_F(ProgramTest, DoubleClicksByDoubleDelayTicks) {
  auto* log = TProgram::deskTop->Insert(std::make_unique<MouseLog>());
  screen.Click(5, 5).Click(5, 5).Click(5, 5);     // a double click, then a single one
  screen.Wait(500).Click(5, 5).Wait(450).Click(5, 5);  // 8 ticks are 439 ms: too slow
  screen.Click(6, 5);
  Quit(screen, app);
  app.Run();
  std::vector<bool> doubles;
  for (const TEvent& e : log->events) {
    if (e.what == evMouseDown) doubles.push_back(e.mouse.doubleClick);
  }
  // The third click does not pair with the second, which already completed a double click. The
  // waits of 500 and 450 ms both exceed 439, and the last click follows quickly but in another
  // cell.
  EXPECT_EQ(doubles, (std::vector<bool>{false, true, false, false, false, false}));
}

TEST_F(ProgramTest, MouseReverseSwapsTheButtonsAndAHeldButtonRepeats) {
  auto* log = TProgram::deskTop->Insert(std::make_unique<MouseLog>());
  MouseReverse = true;
  // Held for 547 ms: the first repeat after RepeatDelay (8 ticks, 439 ms), then every tick.
  screen.Mouse(3, 4, term::kMouseRight).Wait(547).Mouse(3, 4, 0);
  Quit(screen, app);
  app.Run();
  // Reset before the ASSERT below, which leaves the test on failure and would otherwise leave the
  // global set for later tests.
  MouseReverse = false;
  ASSERT_EQ(log->events.size(), 5u);
  EXPECT_EQ(log->events[0].what, evMouseDown);
  EXPECT_EQ(log->events[0].mouse.buttons, mbLeftButton);
  EXPECT_EQ(log->events[0].mouse.where, (TPoint{3, 4}));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(log->events[size_t(i)].what, evMouseAuto) << i;
  EXPECT_EQ(log->events[4].what, evMouseUp);
}

TEST_F(ProgramTest, DataRecordsAreJoinedInInsertionOrderAndSizesAreChecked) {
  TDialog d(TRect(0, 0, 20, 5), "D");
  auto* a = d.Insert(std::make_unique<RecordView>(3));
  auto* b = d.Insert(std::make_unique<RecordView>(2));
  ASSERT_EQ(d.DataSize(), 5u);
  const std::vector<uint8_t> in{1, 2, 3, 4, 5};
  // Five bytes are dealt out by each view's size, the first 3 to a and the next 2 to b. A record
  // of any other length throws, whether shorter or longer.
  d.SetData(in);
  EXPECT_EQ(a->data, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(b->data, (std::vector<uint8_t>{4, 5}));
  b->data = {9, 8};
  std::vector<uint8_t> out(5);
  d.GetData(out);
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 9, 8}));
  std::vector<uint8_t> shortRec(4);
  EXPECT_THROW(d.GetData(shortRec), std::logic_error);
  EXPECT_THROW(d.SetData(std::vector<uint8_t>(6)), std::logic_error);
  EXPECT_THROW(a->SetData(std::vector<uint8_t>(2)), std::logic_error);
}

TEST_F(ProgramTest, ValidViewDisposesOfAnInvalidView) {
  struct Broken : TView {
    Broken() : TView(TRect(0, 0, 1, 1)) {}
    // Refuses only cmValid, the command ValidView asks about; the view is then destroyed and null
    // returned.
    bool Valid(uint16_t c) override { return c != cmValid; }
  };
  EXPECT_EQ(app.ValidView(std::make_unique<Broken>()), nullptr);
  EXPECT_NE(app.ValidView(std::make_unique<TView>(TRect(0, 0, 1, 1))), nullptr);
}

TEST_F(ProgramTest, UnknownEventsAreIgnored) {
  TEvent odd;
  odd.what = 0x4000;
  odd.message.command = 999;
  app.HandleEvent(odd);
  TEvent unknownKey = TEvent::Key(0x0001);
  app.HandleEvent(unknownKey);
  TEvent unknownCommand = TEvent::Command(60000);
  app.HandleEvent(unknownCommand);
  // There is no result to compare: the test passes if the three calls return without throwing.
  SUCCEED();
}

TEST_F(ProgramTest, AFocusChangePushesOnlyTheCellsThatChanged) {
  CountingDialog d;
  d.SelectNext(false);
  int64_t before = 0;
  // The count is taken inside the script, once the dialog is on the screen, so that drawing the
  // dialog itself is left out.
  screen.Do([&] { before = screen.CellsDrawn(); }).Key(kbTab).Do([&] {
    // " One" and " Two", 6 cells each, change colour; nothing else on the screen does.
    EXPECT_EQ(screen.CellsDrawn() - before, 12);
    EXPECT_EQ(screen.CellsInLastDraw(), 12);
    // Column 13 of the dialog falls within the second button's columns 10 to 15, and the extra row
    // is the menu bar.
    EXPECT_EQ(screen.AttrAt(d.origin.x + 1 + 10 + 2, d.origin.y + 1 + 2), 0x2F);
  });
  screen.Key(kbEsc);
  EXPECT_EQ(TProgram::deskTop->ExecView(&d), cmCancel);
}

}  // namespace

namespace {

using namespace tvtest;

// A focused view with a visible cursor, as an input line would be.
struct CursorView : TView {
  // Without ofSelectable the view could not take the focus, and only the focused view's cursor is
  // shown.
  CursorView(const TRect& r) : TView(r) { options |= ofSelectable; }
};

TEST(ProgramCursor, TheFocusedViewsCursorIsShownUnlessCovered) {
  term::HeadlessBackEnd screen(40, 12);
  TestApp app(screen);
  app.Init();
  auto* d = TProgram::deskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 20, 6), "D"));
  auto* v = d->Insert(std::make_unique<CursorView>(TRect(2, 2, 12, 3)));
  v->ShowCursor();
  v->SetCursor(3, 0);
  app.Screen().Flush();
  EXPECT_TRUE(screen.CursorVisible());
  // View column 2 plus cursor column 3.
  EXPECT_EQ(screen.CursorX(), 5);
  EXPECT_EQ(screen.CursorY(), 1 + 2);
  // A window in front of it hides the cursor; the dialog is no longer focused either.
  auto* w = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 8), "W", 0));
  app.Screen().Flush();
  EXPECT_FALSE(screen.CursorVisible());
  TProgram::deskTop->Delete(w);
  // The view is 10 columns wide, so column 20 hides the cursor even with the covering window gone.
  v->SetCursor(20, 0);  // outside the view
  app.Screen().Flush();
  EXPECT_FALSE(screen.CursorVisible());
}

TEST(ProgramClipping, SubviewsAreClippedToTheirOwner) {
  term::HeadlessBackEnd screen(30, 8);
  TestApp app(screen);
  app.Init();
  auto* d = TProgram::deskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 12, 4), "D"));
  d->state &= uint16_t(~sfShadow);
  d->Insert(std::make_unique<TestButton>(TRect(8, 1, 28, 2), "ABCDEFGHIJKLMNOPQRST", cmOK));
  app.Screen().Flush();
  // The button starts at column 8 of the dialog; the dialog ends at 12: "ABCD" shows.
  EXPECT_EQ(screen.TextAt(0, 2, 14), "║       ABCD░░");
}

}  // namespace
