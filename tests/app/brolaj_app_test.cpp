// The module's application on the headless screen with scripted keys: the desktop after
// start, every menu opened with F10 and with Alt+letter, the arrows in the menus (which run
// no command), quitting with Alt-X and from the menu, the status line of each help-context
// range with its hint and hot keys, the window commands and their keys, the clipboard box
// and the out-of-memory report.
#include <functional>
#include <new>

#include "app/clock_view.h"
#include "app/hint_table.h"
#include "platform/tv/dialog.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/status_line.h"
#include "shell_fixture.h"
#include "state/module_commands.h"
#include "ui/clipboard.h"
#include "ui/message_box.h"
#include "ui/seconds_counter.h"

namespace {

using namespace shell_test;

size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string Row(const std::string& text, const std::string& key, int width) {
  return "\u2502 " + text + std::string(size_t(width - 4) - Utf8Length(text) - Utf8Length(key), ' ') + key + " \u2502";
}
std::string Top(int width) { return "\u250C" + Repeat("\u2500", width - 2) + "\u2510"; }
std::string Line(int width) { return "\u251C" + Repeat("\u2500", width - 2) + "\u2524"; }
std::string Bottom(int width) { return "\u2514" + Repeat("\u2500", width - 2) + "\u2518"; }

const std::string kPattern = Repeat("\u2591", 80);
const std::string kMenuBarRow = "  UNELTE  DATE BROLAJ  Window " + std::string(41, ' ') + "09:05:00 ";
const std::string kMemory = "  8388608";
const std::string kStatusKeys0 = " C\u2502  P\u2502  AltF3 Close  F1 Help  F2 Calc  F3 Gest  F10 Menu  AltX PRAVON";

// The rows of the UNELTE box (29 wide at column 1), of the DATE BROLAJ box (34 wide at
// column 9), of its balance submenu (15 wide at column 13, row 6) and of the Window box
// (22 wide at column 22).
const std::vector<std::string> kToolsBox = {
    Top(29),
    Row("Despre...", "", 29),
    Row("Format afisare numere", "", 29),
    Line(29),
    Row("ScreenSaver la.?.secunde!", "", 29),
    Row("Paleta de culori", "", 29),
    Row("Semnale sonore", "", 29),
    Line(29),
    Row("1 Orvex ON", "", 29),
    Row("2 Orvex OFF", "", 29),
    Line(29),
    Row("Calculator", "", 29),
    Row("Calendar", "", 29),
    Line(29),
    Row("PRAVON ", "Alt-X", 29),
    Bottom(29)};
const std::vector<std::string> kDataBox = {
    Top(34),
    Row("Date FIRMA", "", 34),
    Row("Descriere brolaje", "", 34),
    Line(34),
    Row("Balanta brolaj", "\u25BA", 34),
    Row("Analitice pt balanta sintetica", "", 34),
    Line(34),
    Row("Display alte texte", "", 34),
    Line(34),
    Row("Descriere eliminari", "", 34),
    Row("Setari lista eliminari", "", 34),
    Bottom(34)};
const std::vector<std::string> kBalanceBox = {Top(15), Row("Display", "", 15), Row("Print", "", 15),
                                              Row("Configurare", "", 15), Row("Eliminari", "", 15), Bottom(15)};
const std::vector<std::string> kWindowBox = {
    Top(22),
    Row("Close", "Alt-F3", 22),
    Row("Next", "F6", 22),
    Row("Zoom", "F5", 22),
    Row("Size/Move", "Ctrl-F5", 22),
    Row("Tile", "", 22),
    Row("Cascade", "", 22),
    Bottom(22)};

class BrolajAppTest : public ShellTest {
 protected:
  std::vector<std::string> Box(int x, int y, int width, size_t height) {
    std::vector<std::string> rows;
    for (size_t i = 0; i < height; ++i) rows.push_back(screen.TextAt(x, y + int(i), width));
    return rows;
  }
  // Checks, when the script reaches it, that the box of `rows` stands at (x, y).
  void ExpectBox(int x, int y, const std::vector<std::string>& rows, const char* what) {
    const int width = int(Utf8Length(rows.front()));
    screen.Do([=, this] { EXPECT_EQ(Box(x, y, width, rows.size()), rows) << what; });
  }
  void Quit() { screen.Key(kbAltX); }
};

TEST_F(BrolajAppTest, DesktopAfterStartShowsMenuBarClockPatternAndStatusKeys) {
  Start();
  screen.Wait(1).Do([&] {
    EXPECT_EQ(screen.Row(0), kMenuBarRow);
    for (int y = 1; y <= 22; ++y) EXPECT_EQ(screen.Row(y), kPattern) << "row " << y;
    // The period indicator, centred on the desktop's last row.
    EXPECT_EQ(screen.Row(23), Repeat("\u2591", 24) + "\u258CSRL \u25BAMar.1998\u25C4 DEPOZIT CENTRAL\u2590" +
                                  Repeat("\u2591", 24));
    EXPECT_EQ(screen.Row(24), kStatusKeys0 + kMemory + " ");
    EXPECT_EQ(screen.AttrAt(71, 0), 0x70);  // the clock in the menu colour
    EXPECT_EQ(screen.AttrAt(40, 12), 0x71);  // the desktop's pattern colour
    EXPECT_EQ(screen.AttrAt(75, 24), 0x70);  // the memory figure in the status colour
    EXPECT_EQ(screen.AttrAt(1, 24), 0x70);
    EXPECT_EQ(screen.AttrAt(9, 24), 0x78);   // "AltF3" greyed: no window to close
    EXPECT_EQ(screen.AttrAt(22, 24), 0x74);  // "F1" highlighted
    EXPECT_EQ(screen.AttrAt(30, 23), 0x70);  // the period indicator
    brolaj::CurrentMonth = 4;
  });
  // The idle work follows a new working period.
  screen.Wait(1).Do([&] { EXPECT_TRUE(screen.Contains("\u258CSRL \u25BAApr.1998\u25C4 DEPOZIT CENTRAL\u2590")); });
  Quit();
  RunAndFinish();
}

TEST_F(BrolajAppTest, EveryMenuOpensWithF10AndItsItemsShow) {
  Start();
  screen.Key(kbF10).Key(kbEnter);
  ExpectBox(1, 1, kToolsBox, "UNELTE after F10, Enter");
  screen.Key(kbRight);
  ExpectBox(9, 1, kDataBox, "DATE BROLAJ after Right");
  // "~b~" of "Descriere ~b~rolaje" comes first: the submenu is reached with the arrows.
  screen.Key(kbDown).Key(kbDown).Key(kbEnter);
  ExpectBox(13, 6, kBalanceBox, "the balance submenu");
  screen.Key(kbEsc).Key(kbRight);
  ExpectBox(22, 1, kWindowBox, "Window after Right");
  screen.Key(kbEsc).Key(kbEsc).Do([&] { EXPECT_EQ(screen.Row(1), kPattern); });
  Quit();
  RunAndFinish();
}

TEST_F(BrolajAppTest, MenusWithAHotLetterOpenWithAltAndTheLetter) {
  Start();
  screen.Key(GetAltCode('D'));
  ExpectBox(9, 1, kDataBox, "Alt-D");
  screen.Key(kbEsc).Key(kbEsc).Key(GetAltCode('W'));
  ExpectBox(22, 1, kWindowBox, "Alt-W");
  screen.Key(kbEsc).Key(kbEsc);
  Quit();
  RunAndFinish();
}

// The application with the commands that reach it recorded.
class RecordingApp : public brolaj::BrolajApp {
 public:
  using BrolajApp::BrolajApp;
  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand) commands.push_back(event.message.command);
    BrolajApp::HandleEvent(event);
  }
  std::vector<uint16_t> commands;
};

// Left and Right in the balance submenu, with "Display" or "Print" under the highlight, and
// in a box opened with Down move to the neighbouring menu of the bar and open its box: no
// arrow key starts a balance or a print run. (F10 reaches the application as cmMenu.)
TEST_F(BrolajAppTest, ArrowsInTheMenusMoveBetweenMenusAndRunNoCommand) {
  auto recording = std::make_unique<RecordingApp>(screen, &video);
  RecordingApp& shell = *recording;
  app = std::move(recording);
  brolaj::AccessPassword = password;
  app->Init();
  struct Case {
    std::string keys;
    std::function<void()> press;
    int x;
    const std::vector<std::string>& box;
    std::vector<uint16_t> commands;
  };
  const auto balanceBox = [&] { screen.Key(GetAltCode('D')).Key(kbDown).Key(kbDown).Key(kbEnter); };
  const std::vector<Case> cases = {
      {"Alt-D Down Down Enter Right", [&] { balanceBox(); screen.Key(kbRight); }, 22, kWindowBox, {}},
      {"Alt-D Down Down Enter Down Right", [&] { balanceBox(); screen.Key(kbDown).Key(kbRight); }, 22, kWindowBox, {}},
      {"Alt-D Down Down Enter Left", [&] { balanceBox(); screen.Key(kbLeft); }, 1, kToolsBox, {}},
      {"clicks on DATE BROLAJ and Balanta brolaj, Right", [&] { screen.Click(12, 0).Click(12, 5).Key(kbRight); }, 22,
       kWindowBox, {}},
      {"F10 Down Right", [&] { screen.Key(kbF10).Key(kbDown).Key(kbRight); }, 9, kDataBox, {cmMenu}},
  };
  for (const Case& c : cases) {
    screen.Do([&] { shell.commands.clear(); });
    c.press();
    ExpectBox(c.x, 1, c.box, c.keys.c_str());
    screen.Do([&] {
      EXPECT_FALSE(screen.Contains("Configurare")) << c.keys;  // the balance submenu is closed
      EXPECT_EQ(shell.commands, c.commands) << c.keys;
    });
    screen.Key(kbEsc).Key(kbEsc);
  }
  // After F10 and Down the status line gives the hint of "Date FIRMA" too.
  screen.Key(kbF10).Key(kbDown).Key(kbRight).Do([&] {
    EXPECT_NE(screen.Row(24).find("\u2502 Datelor referitoare la firm\u0103"), std::string::npos) << screen.Row(24);
  });
  screen.Key(kbEsc).Key(kbEsc).Do([&] { shell.commands.clear(); });
  Quit();
  app->Run();
  EXPECT_EQ(shell.commands, std::vector<uint16_t>{cmQuit});
  app->Done();
  app.reset();
}

TEST_F(BrolajAppTest, AltXQuitsFromTheDesktop) {
  Start();
  Quit();
  app->Run();
  EXPECT_EQ(screen.StepsLeft(), 0u);
}

TEST_F(BrolajAppTest, PravonInTheToolsMenuQuits) {
  Start();
  screen.Key(kbF10).Key(kbEnter).Key(kbEnd).Key(kbEnter);
  app->Run();
  EXPECT_EQ(screen.StepsLeft(), 0u);
}

TEST_F(BrolajAppTest, CommandsWithoutWorkYetAreClearedAndTheAppRunsOn) {
  Start();
  screen.Key(kbF9).Wait(1).Do([&] {
    EXPECT_EQ(screen.Row(5), kPattern);
    EXPECT_EQ(TProgram::deskTop->SubViews().size(), 1u);
  });
  Quit();
  RunAndFinish();
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(BrolajAppTest, AboutItemShowsTheAboutBoxWithTheProgramTitle) {
  Start();
  ui.Answer(cmOK);
  screen.Key(kbF10).Key(kbEnter).Type("d");
  Quit();
  RunAndFinish();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find("Brolaj (B65.5)"), std::string::npos);
  EXPECT_EQ(ui.messages()[0].flags, 0x0402);
}

TEST_F(BrolajAppTest, AltSpaceShowsTheClipboard) {
  Start();
  brolaj::SetClipboardText("1.234,50");
  ui.Answer(cmOK);
  screen.Key(kbAltSpace);
  Quit();
  RunAndFinish();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "\x03" "Clipboard:\r\x03" "1.234,50");
  EXPECT_EQ(ui.messages()[0].flags, 0x0402);
  brolaj::SetClipboardText("");
}

// Records the commands that reach it while it runs modally.
class RecordingDialog : public TDialog {
 public:
  explicit RecordingDialog(uint16_t context) : TDialog(TRect(20, 5, 60, 15), "Firma") { helpCtx = context; }
  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand) commands.push_back(event.message.command);
    TDialog::HandleEvent(event);
  }
  std::vector<uint16_t> commands;
};

TEST_F(BrolajAppTest, DialogWithContext1187ShowsItsKeysAndHintAndTakesAltX) {
  Start();
  RecordingDialog dialog(1187);
  const std::string keys = " C\u2502  P\u2502  Close  F1 Help ";
  const std::string hint = "\u2502 Datelor referitoare la firm\u0103";
  screen.Wait(1).Do([&] {
    EXPECT_EQ(screen.Row(24), keys + hint + std::string(70 - 24 - 30, ' ') + kMemory + " ");
  });
  screen.Key(kbAltX).Key(kbF6).Key(kbEsc);
  EXPECT_EQ(TProgram::deskTop->ExecView(&dialog), cmCancel);
  EXPECT_EQ(dialog.commands, (std::vector<uint16_t>{cmQuit, cmNext, cmCancel}));
  Quit();
  RunAndFinish();
}

TEST_F(BrolajAppTest, ViewWithContext5ShowsNoKeysAndItsHotKeysDoNothing) {
  Start();
  RecordingDialog dialog(5);
  screen.Wait(1).Do([&] { EXPECT_EQ(screen.Row(24), std::string(70, ' ') + kMemory + " "); });
  // Keys of every status-line definition: none becomes a command here.
  for (uint16_t key : {kbAltX, kbF6, kbF5, kbCtrlF5, kbAltF3, kbF10, kbF2, kbCtrlIns, kbAltF1, kbF4}) {
    screen.Key(key);
  }
  screen.Key(kbEsc);
  EXPECT_EQ(TProgram::deskTop->ExecView(&dialog), cmCancel);
  EXPECT_EQ(dialog.commands, (std::vector<uint16_t>{cmCancel}));
  Quit();
  RunAndFinish();
}

TEST_F(BrolajAppTest, ContextsFrom1000UpShowTheirOwnKeys) {
  Start();
  RecordingDialog help(1000);
  screen.Wait(1).Do([&] {
    EXPECT_EQ(screen.TextAt(0, 24, 52), " AltF3 Close  F1 Help la help  AltF1 Help precedent ");
  });
  screen.Key(kbAltX).Key(kbF1).Key(kbEsc);
  EXPECT_EQ(TProgram::deskTop->ExecView(&help), cmCancel);
  EXPECT_EQ(help.commands, (std::vector<uint16_t>{101, cmCancel}));  // no Alt-X here

  RecordingDialog report(brolaj::kNoHintContext);
  // the export key is off and not shown: no report window with figures is in front
  screen.Wait(1).Do([&] { EXPECT_EQ(screen.TextAt(0, 24, 34), " AltF3 Close  \u2502F  \u2502N              "); });
  screen.Key(kbAltX).Key(GetAltCode('E')).Key(kbF4).Key(kbEsc);
  EXPECT_EQ(TProgram::deskTop->ExecView(&report), cmCancel);
  EXPECT_EQ(report.commands, (std::vector<uint16_t>{82, cmCancel}));
  Quit();
  RunAndFinish();
}

TEST_F(BrolajAppTest, MenuItemShowsItsHintOnTheStatusLine) {
  Start();
  screen.Key(GetAltCode('W')).Key(kbDown).Do([&] {
    // "Next" is highlighted: help context 1012.
    EXPECT_NE(screen.Row(24).find("\u2502 Urm\u0103toarea fereastr\u0103"), std::string::npos) << screen.Row(24);
  });
  screen.Key(kbEsc).Key(kbEsc);
  Quit();
  RunAndFinish();
}

TEST_F(BrolajAppTest, TileAndCascadeAreDisabledWithoutWindowsAndArrangeThree) {
  Start();
  screen.Wait(1).Key(GetAltCode('W')).Do([&] {
    EXPECT_EQ(screen.AttrAt(24, 6), 0x78);  // "Tile" greyed
    EXPECT_EQ(screen.AttrAt(25, 7), 0x78);  // "Cascade" greyed
  });
  screen.Type("t").Key(kbEsc).Key(kbEsc);  // a disabled item cannot be chosen
  TWindow* w1 = nullptr;
  TWindow* w2 = nullptr;
  TWindow* w3 = nullptr;
  screen.Do([&] {
    w1 = AddWindow(TRect(5, 5, 30, 15), "Unu");
    w2 = AddWindow(TRect(10, 6, 40, 16), "Doi");
    w3 = AddWindow(TRect(15, 7, 50, 17), "Trei");
  });
  screen.Wait(1).Key(GetAltCode('W')).Do([&] {
    EXPECT_EQ(w1->GetBounds(), TRect(5, 5, 30, 15));  // nothing was tiled before
    EXPECT_EQ(screen.AttrAt(24, 6), 0x74);          // "T" of Tile as a hot letter
  });
  screen.Type("t").Do([&] {
    // Three columns over the desktop's 80 x 23, the front window at the left.
    EXPECT_EQ(w3->GetBounds(), TRect(0, 0, 26, 23));
    EXPECT_EQ(w2->GetBounds(), TRect(26, 0, 52, 23));
    EXPECT_EQ(w1->GetBounds(), TRect(52, 0, 80, 23));
  });
  screen.Key(GetAltCode('W')).Type("a").Do([&] {
    EXPECT_EQ(w1->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(w2->GetBounds(), TRect(1, 1, 80, 23));
    EXPECT_EQ(w3->GetBounds(), TRect(2, 2, 80, 23));
  });
  Quit();
  RunAndFinish();
}

TEST_F(BrolajAppTest, WindowKeysZoomSwitchMoveAndClose) {
  Start();
  TWindow* back = AddWindow(TRect(5, 5, 30, 15), "Unu");
  TWindow* front = AddWindow(TRect(10, 6, 40, 16), "Doi");
  screen.Key(kbF5).Do([&] { EXPECT_EQ(front->GetBounds(), TRect(0, 0, 80, 23)); });
  screen.Key(kbF5).Do([&] { EXPECT_EQ(front->GetBounds(), TRect(10, 6, 40, 16)); });
  screen.Key(kbF6).Do([&] { EXPECT_EQ(TProgram::deskTop->Current(), back); });
  screen.Key(kbCtrlF5).Key(kbRight).Key(kbDown).Key(kbEnter).Do([&] {
    EXPECT_EQ(back->GetBounds(), TRect(6, 6, 31, 16));
  });
  screen.Key(kbAltF3).Wait(1).Do([&] {
    EXPECT_EQ(TProgram::deskTop->Current(), front);
    EXPECT_EQ(TProgram::deskTop->SubViews().size(), 2u);  // the background and one window
  });
  screen.Key(kbAltF3).Wait(1).Do([&] { EXPECT_EQ(TProgram::deskTop->SubViews().size(), 1u); });
  // Without a window the keys have nothing to act on.
  screen.Key(kbAltF3).Key(kbF5).Key(kbF6).Key(kbCtrlF5).Wait(1);
  Quit();
  RunAndFinish();
}

TEST_F(BrolajAppTest, AltDigitSelectsTheNumberedWindow) {
  Start();
  TWindow* first = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(5, 5, 30, 15), "Unu", 1));
  AddWindow(TRect(10, 6, 40, 16), "Doi");
  screen.Key(kbAlt1).Do([&] { EXPECT_EQ(TProgram::deskTop->Current(), first); });
  Quit();
  RunAndFinish();
}

// Runs out of memory when the command 999 reaches it.
class HungryWindow : public TestWindow {
 public:
  using TestWindow::TestWindow;
  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand && event.message.command == 999) throw std::bad_alloc();
    TestWindow::HandleEvent(event);
  }
};

TEST_F(BrolajAppTest, OutOfMemoryIsReportedAndTheCommandDropped) {
  Start();
  TProgram::deskTop->Insert(std::make_unique<HungryWindow>(TRect(5, 5, 30, 15), "Mult"));
  ui.Answer(cmOK);
  screen.Do([&] { app->PutEvent(TEvent::Command(999)); }).Wait(1);
  Quit();
  RunAndFinish();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Out of memory...");
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
}

TEST_F(BrolajAppTest, KeysAndMouseResetIdleSecondsButIdleTimeDoesNot) {
  Start();
  screen.Wait(1).Do([&] { brolaj::IdleSeconds = 7; }).Wait(100).Do([&] { EXPECT_EQ(brolaj::IdleSeconds, 7); });
  screen.Type("x").Do([&] { EXPECT_EQ(brolaj::IdleSeconds, 0); });
  screen.Do([&] { brolaj::IdleSeconds = 7; }).Mouse(40, 12, 0).Do([&] { EXPECT_EQ(brolaj::IdleSeconds, 0); });
  Quit();
  RunAndFinish();
}

TEST_F(BrolajAppTest, ScreenResizeKeepsClockAndMemoryAtTheRightEdges) {
  Start();
  screen.Wait(1).Resize(132, 43).Wait(1).Do([&] {
    EXPECT_EQ(screen.TextAt(123, 0, 9), "09:05:00 ");
    EXPECT_EQ(screen.TextAt(122, 42, 9), kMemory);
    EXPECT_EQ(screen.Row(20), Repeat("\u2591", 132));
  });
  screen.Resize(80, 25).Wait(1).Do([&] {
    EXPECT_EQ(screen.Row(0), kMenuBarRow);
    EXPECT_EQ(screen.Row(24), kStatusKeys0 + kMemory + " ");
  });
  Quit();
  RunAndFinish();
}

}  // namespace
