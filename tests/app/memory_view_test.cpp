// The free-memory figure on the status line's right end: its place, bytes right-aligned in
// nine columns, KiB with a "K" when the bytes do not fit, and a redraw when it changes.
#include "app/memory_view.h"
#include "shell_fixture.h"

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
    fakeMemory = 17179869184;  // 16 GiB: eleven digits do not fit
  });
  screen.Wait(1).Do([&] {
    EXPECT_EQ(screen.TextAt(70, 24, 9), "16777216K");
    EXPECT_EQ(app->Memory()->OldMem(), 17179869184u);
    fakeMemory = 999999999;
  });
  screen.Wait(1).Do([&] { EXPECT_EQ(screen.TextAt(70, 24, 9), "999999999"); });
  screen.Key(kbAltX);
  RunAndFinish();
}

}  // namespace
