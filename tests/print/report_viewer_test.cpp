// The report window in the running module: fixed header rows and columns while scrolling,
// the page steps and scroll bar ranges, the marked row and the mouse, the colours, the title,
// number and hint, "Display alte texte" through the file chooser, several windows tiled and
// cascaded, a terminal resize, a tiny terminal and a file that cannot be opened.
#include "print/show_text_file.h"

#include <string>

#include "app/shell_fixture.h"
#include "platform/tv/scroll_bar.h"
#include "print/report_viewer.h"
#include "print/report_window.h"
#include "state/hint_registry.h"
#include "state/module_commands.h"

namespace {

using namespace shell_test;
using brolaj::ReportViewer;
using brolaj::ReportWindow;

constexpr int kLines = 100;
constexpr int kWidth = 204;

// Line i: "R" and its number in three digits, then the letter of each column, a to z over.
std::string LineOf(int i) {
  std::string line = "R" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i);
  for (int c = 4; c < kWidth; ++c) line += char('a' + c % 26);
  return line;
}

class ReportViewerTest : public ShellTest {
 protected:
  ReportViewerTest() {
    std::string text;
    for (int i = 0; i < kLines; ++i) text += LineOf(i) + "\r\n";
    testing_support::WriteFile(dir / "raport.txt", text);
    path = (dir / "raport.txt").string();
  }
  // The front window on the desktop, as a report window.
  ReportWindow* Front() { return dynamic_cast<ReportWindow*>(TProgram::deskTop->current); }
  uint8_t AppEntry(size_t n) { return (*app->GetPalette())[n]; }

  std::string path;
};

TEST_F(ReportViewerTest, HeaderRowsAndFixedColumnsStayWhileTheRestScrolls) {
  Start();
  brolaj::ShowTextFile("Balanta de verificare", path, 2, 4);
  ReportWindow* w = Front();
  ASSERT_NE(w, nullptr);
  ReportViewer* v = w->Viewer();
  EXPECT_EQ(ui.beeps(), 1);
  // The viewer fills the window less its frame: 78 x 21 on the 80 x 23 desktop.
  EXPECT_EQ(v->size, (TPoint{78, 21}));
  EXPECT_EQ(v->limit, (TPoint{kWidth, kLines}));
  EXPECT_EQ(v->hScrollBar->maxVal, kWidth - 78);
  EXPECT_EQ(v->hScrollBar->pgStep, 78 - 4 - 1);
  EXPECT_EQ(v->vScrollBar->maxVal, kLines - 21);
  EXPECT_EQ(v->vScrollBar->pgStep, 21 - 2 - 1);
  EXPECT_EQ(v->MarkedRow(), 3);
  // Pane rows are screen rows 2 to 22, pane columns screen columns 1 to 78.
  screen.Do([&] {
    EXPECT_EQ(screen.TextAt(1, 2, 78), LineOf(0).substr(0, 78));
    EXPECT_EQ(screen.TextAt(1, 4, 78), LineOf(2).substr(0, 78));
    EXPECT_EQ(screen.AttrAt(1, 2), AppEntry(10));
    EXPECT_EQ(screen.AttrAt(40, 3), AppEntry(10));
    EXPECT_EQ(screen.AttrAt(1, 5), AppEntry(10));   // the fixed columns of the marked row
    EXPECT_EQ(screen.AttrAt(10, 5), AppEntry(12));  // its text
    EXPECT_EQ(screen.AttrAt(10, 4), v->MapColor(1));
  });
  screen.Key(kbPgDn);
  screen.Do([&] {
    EXPECT_EQ(v->delta.y, 18);
    EXPECT_EQ(screen.TextAt(1, 2, 4), "R000");
    EXPECT_EQ(screen.TextAt(1, 3, 4), "R001");
    EXPECT_EQ(screen.TextAt(1, 4, 78), LineOf(20).substr(0, 78));
  });
  screen.Key(kbEnd);  // to the right end
  screen.Do([&] {
    EXPECT_EQ(v->delta.x, kWidth - 78);
    EXPECT_EQ(screen.TextAt(1, 2, 78), "R000" + LineOf(0).substr(kWidth - 78 + 4));
    EXPECT_EQ(screen.TextAt(1, 22, 78), "R038" + LineOf(38).substr(kWidth - 78 + 4));
  });
  screen.Key(kbHome).Key(kbRight);
  screen.Do([&] { EXPECT_EQ(screen.TextAt(1, 4, 6), "R020" + LineOf(20).substr(5, 2)); });
  screen.Key(kbCtrlPgDn);
  screen.Do([&] {
    EXPECT_EQ(v->delta.y, kLines - 21);
    EXPECT_EQ(screen.TextAt(1, 22, 4), "R099");
  });
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(ReportViewerTest, AMousePressMarksThePaneRowUnderIt) {
  Start();
  brolaj::ShowTextFile("", path, 2, 4);
  ReportViewer* v = Front()->Viewer();
  screen.Click(30, 10);
  screen.Do([&] {
    EXPECT_EQ(v->MarkedRow(), 8);
    EXPECT_EQ(screen.AttrAt(30, 10), AppEntry(12));
    EXPECT_EQ(screen.AttrAt(30, 5), v->MapColor(1));
  });
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(ReportViewerTest, TitleNumberAndHint) {
  const std::string longName = std::string(90, 'n') + ".txt";
  testing_support::WriteFile(dir / longName, "x\r\n");
  Start();
  brolaj::ShowTextFile("Balanta de verificare", path, 0, 0);
  ReportWindow* first = Front();
  brolaj::ShowTextFile("", (dir / longName).string(), 0, 0);
  ReportWindow* second = Front();
  EXPECT_EQ(second->number, first->number + 1);
  EXPECT_EQ(second->title, (dir / longName).string().substr(0, 79));
  EXPECT_EQ(brolaj::FindHint(first->helpCtx), "Balanta de verificare");
  EXPECT_EQ(second->helpCtx, brolaj::kNoHintContext);
  EXPECT_TRUE(first->options & ofTileable);
  screen.Key(kbF6);  // the first window in front: its hint on the status line
  screen.Do([&] { EXPECT_NE(screen.Row(24).find("Balanta de verificare"), std::string::npos) << screen.Row(24); });
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(ReportViewerTest, AFileThatCannotBeOpenedShowsNothing) {
  Start();
  brolaj::ShowTextFile("x", (dir / "lipsa.txt").string(), 0, 0);
  EXPECT_EQ(Front(), nullptr);
  EXPECT_EQ(ui.beeps(), 0);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ReportViewerTest, AViewerThatCannotReadItsFileSaysSoAndIsNotValid) {
  Start();
  const std::string missing = (dir / "lipsa.txt").string();
  ui.Answer(cmOK);
  auto window = app->ValidView(std::make_unique<ReportWindow>(TRect(0, 0, 40, 10), missing, 0, 0));
  EXPECT_EQ(window, nullptr);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Nu pot deschide fisierul " + missing + ".");
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
}

TEST_F(ReportViewerTest, DisplayOtherTextsShowsTheChosenFile) {
  Start();
  screen.Key(GetAltCode('D')).Key(KeyForChar('d'));  // DATE BROLAJ, ~D~isplay alte texte
  screen.Do([&] { EXPECT_TRUE(screen.Contains("Fisier la DISPLAY")) << screen.Text(); });
  screen.Type("raport.txt").Key(kbEnter);
  screen.Do([&] {
    ReportWindow* w = Front();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->title.ends_with("raport.txt")) << w->title;
    EXPECT_EQ(brolaj::FindHint(w->helpCtx), w->title);
    EXPECT_EQ(w->Viewer()->HeaderRows(), 0);
    EXPECT_EQ(w->Viewer()->FixedColumns(), 0);
    EXPECT_EQ(screen.TextAt(1, 2, 78), LineOf(0).substr(0, 78));
  });
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(ReportViewerTest, WindowsTileCascadeAndFollowAResize) {
  Start();
  brolaj::ShowTextFile("", path, 2, 4);
  ReportWindow* back = Front();
  brolaj::ShowTextFile("", path, 2, 4);
  ReportWindow* front = Front();
  screen.Do([&] { app->PutEvent(TEvent::Command(cmTile)); }).Wait(1);
  screen.Do([&] {
    EXPECT_EQ(front->GetBounds(), TRect(0, 0, 40, 23));
    EXPECT_EQ(back->GetBounds(), TRect(40, 0, 80, 23));
    EXPECT_EQ(front->Viewer()->hScrollBar->maxVal, kWidth - 38);
    EXPECT_EQ(front->Viewer()->hScrollBar->pgStep, 38 - 4 - 1);
  });
  screen.Do([&] { app->PutEvent(TEvent::Command(cmCascade)); }).Wait(1);
  screen.Do([&] {
    EXPECT_EQ(back->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(front->GetBounds(), TRect(1, 1, 80, 23));
  });
  screen.Key(kbAltF3);
  screen.Do([&] { EXPECT_EQ(Front(), back); });
  screen.Resize(100, 30);
  screen.Do([&] {
    EXPECT_EQ(back->GetBounds(), TRect(0, 0, 100, 28));
    ReportViewer* v = back->Viewer();
    EXPECT_EQ(v->size, (TPoint{98, 26}));
    EXPECT_EQ(v->hScrollBar->maxVal, kWidth - 98);
    EXPECT_EQ(v->vScrollBar->pgStep, 26 - 2 - 1);
    EXPECT_EQ(screen.TextAt(1, 2, 98), LineOf(0).substr(0, 98));
  });
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(ReportViewerTest, ATinyTerminalStillScrollsOneStepAPage) {
  Start();
  screen.Resize(20, 5);
  ReportViewer* v = nullptr;
  screen.Do([&] {
    brolaj::ShowTextFile("", path, 2, 4);
    v = Front()->Viewer();
  });
  screen.Key(kbPgDn).Key(kbCtrlRight);
  screen.Do([&] {
    // The pane is 18 x 1, lower than its header: a page is one row, and 13 columns.
    EXPECT_EQ(v->size, (TPoint{18, 1}));
    EXPECT_EQ(v->vScrollBar->pgStep, 1);
    EXPECT_EQ(v->delta.y, 1);
    EXPECT_EQ(v->delta.x, 13);
  });
  screen.Key(kbAltX);
  RunAndFinish();
}

}  // namespace
