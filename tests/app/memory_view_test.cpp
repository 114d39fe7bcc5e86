// The free-memory figure on the status line's right end: its place, right-aligned in nine
// columns with two blanks in front (bytes, or a larger unit with its letter), clear of the
// status line's keys at 80 columns, and a redraw when it changes.
#include "app/memory_view.h"
#include "shell_fixture.h"
#include "state/hint_registry.h"
#include "state/module_commands.h"

namespace {

using namespace shell_test;

TEST(MemoryBounds, EndOneColumnBeforeTheBottomRightCorner) {
  EXPECT_EQ(brolaj::MemoryBounds(TRect(0, 0, 80, 25)), TRect(70, 24, 79, 25));
  EXPECT_EQ(brolaj::MemoryBounds(TRect(0, 0, 132, 43)), TRect(122, 42, 131, 43));
}

class MemoryViewTest : public ShellTest {};

TEST_F(MemoryViewTest, ShowsTheFigureAndFollowsItsChanges) {
  Start();
  fakeMemory = 523456;
  screen.Wait(1).Do([&] {
    EXPECT_EQ(screen.TextAt(70, 24, 10), "   523456 ");
    EXPECT_EQ(app->Memory()->OldMem(), 523456u);
    fakeMemory = 17179869184;  // 16 GiB: 16384 MiB
  });
  screen.Wait(1).Do([&] {
    EXPECT_EQ(screen.TextAt(70, 24, 9), "   16384M");
    EXPECT_EQ(app->Memory()->OldMem(), 17179869184u);
    // The status line's last key ends on column 69, and two blanks stand before the figure.
    EXPECT_EQ(screen.TextAt(59, 24, 20), "AltX PRAVON   16384M");
    fakeMemory = 999999999;
  });
  screen.Wait(1).Do([&] { EXPECT_EQ(screen.TextAt(70, 24, 9), "  976562K"); });
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(MemoryViewTest, AHintTooLongForTheRowEndsBeforeTheFigure) {
  Start();
  fakeMemory = uint64_t(24) << 30;
  const std::string hint = "BALANTA DE VERIFICARE CONSOLIDATA SI ANALITICA: Mar 1998";
  screen.Do([&] { AddWindow(TRect(0, 0, 60, 10), "Balanta.txt", brolaj::RegisterHint(hint)); }).Wait(1).Do([&] {
    // Without figures to export, the report windows' keys take columns 0 to 20; the hint
    // from column 23 is cut at column 69, and the figure keeps its two blanks.
    EXPECT_EQ(screen.TextAt(0, 24, 23), " AltF3 Close  │F  │N │ ") << screen.Text();
    EXPECT_EQ(screen.TextAt(23, 24, 47), hint.substr(0, 47));
    EXPECT_EQ(screen.TextAt(70, 24, 10), "   24576M ");  // no hint beside it either
    TView::EnableCommand(brolaj::cmExportReport);
  });
  screen.Wait(1).Do([&] {
    // With them, to column 33, and the hint from column 36.
    EXPECT_EQ(screen.TextAt(0, 24, 36), " AltF3 Close  │F  │N  AltE Export │ ") << screen.Text();
    EXPECT_EQ(screen.TextAt(36, 24, 34), hint.substr(0, 34));
    EXPECT_EQ(screen.TextAt(70, 24, 10), "   24576M ");
  });
  screen.Key(kbAltX);
  RunAndFinish();
}

}  // namespace
