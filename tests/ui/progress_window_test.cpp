// The progress window on a headless desktop: its place, title and flags, the bar after
// steps (drawn in palette entry 22 over attribute 0x0E), and the key look-up of a step:
// Esc asks to stop, other keys are swallowed, no key lets the work go on.
#include "ui/progress_window.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"

namespace {

using brolaj::ProgressWindow;

class ProgressWindowTest : public ::testing::Test {
 protected:
  ProgressWindowTest() : screen(80, 25), app(screen) { app.Init(); }

  ProgressWindow* Open(const std::string& title, int32_t total) {
    return tv::TProgram::deskTop->Insert(std::make_unique<ProgressWindow>(title, total));
  }
  // The bar's 60 cells: desktop (5 + 6, 10 + 2) is screen column 11, row 13.
  std::string Bar() {
    app.Screen().Flush();
    return screen.TextAt(11, 13, 60);
  }
  static std::string Repeat(const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }

  term::HeadlessBackEnd screen;
  tv::TApplication app;
};

TEST_F(ProgressWindowTest, FixedPlaceSingleSpacedTitleMovableOnlyCyan) {
  ProgressWindow* w = Open("Listare  fisier    Balanta.txt", 100);
  EXPECT_EQ(w->GetBounds(), tv::TRect(5, 10, 75, 15));
  EXPECT_EQ(w->title, "Listare fisier Balanta.txt");
  EXPECT_EQ(w->number, tv::wnNoNumber);
  EXPECT_EQ(w->flags, tv::wfMove);
  EXPECT_EQ(w->growMode, 0);
  EXPECT_EQ(w->palette, tv::wpCyanWindow);
  EXPECT_EQ(w->Bar()->GetBounds(), tv::TRect(6, 2, 66, 3));
  EXPECT_EQ(Bar(), Repeat("█", 60)) << "nothing done yet";
  EXPECT_EQ(screen.TextAt(5, 11, 70),
            "╔════════════════════ Listare fisier Balanta.txt ════════════════════╗");
  EXPECT_EQ(screen.AttrAt(11, 13), (*app.GetPalette())[22]);
}

TEST_F(ProgressWindowTest, BarShrinksFromTheLeftInHalfColumns) {
  screen.Wait(1000);  // no key during the steps
  ProgressWindow* w = Open("Balanta", 121000);
  EXPECT_TRUE(w->Step(60400));
  EXPECT_EQ(Bar(), Repeat(" ", 30) + Repeat("█", 30));
  EXPECT_TRUE(w->Step(600));
  EXPECT_EQ(w->Bar()->Done, 61000);
  EXPECT_EQ(Bar(), Repeat(" ", 30) + "▐" + Repeat("█", 29));
  EXPECT_EQ(screen.AttrAt(40, 13), (*app.GetPalette())[22]);
  EXPECT_TRUE(w->Step(60000));
  EXPECT_EQ(Bar(), Repeat(" ", 60));
}

TEST_F(ProgressWindowTest, TotalZeroCountsEachUnitAsAStep) {
  screen.Wait(1000);
  ProgressWindow* w = Open("Index", 0);
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(w->Step(1));
  EXPECT_EQ(Bar(), Repeat(" ", 30) + Repeat("█", 30));
}

TEST_F(ProgressWindowTest, EscAsksToStopOtherKeysAreSwallowed) {
  ProgressWindow* w = Open("Listare", 1000);
  screen.Type("a").Key(tv::kbEnter).Key(tv::kbEsc).Wait(1000);
  EXPECT_TRUE(w->Step(1)) << "a";
  EXPECT_TRUE(w->Step(1)) << "Enter";
  EXPECT_FALSE(w->Step(1)) << "Esc";
  EXPECT_TRUE(w->Step(1)) << "no key";
  EXPECT_EQ(screen.StepsLeft(), 1u) << "the steps never waited";
  EXPECT_EQ(w->Bar()->Done, 4);
}

TEST(ProgressBar, DoneIsHeldWithin32Bits) {
  brolaj::ProgressBar bar(tv::TRect(0, 0, 60, 1), 2147483647);
  bar.Step(2147483647);
  bar.Step(2147483647);
  EXPECT_EQ(bar.Done, 2147483647);
  EXPECT_EQ(bar.BarText, std::string(60, ' '));
}

}  // namespace
