// The wait notice and the busy indicators on an 80 x 25 headless desktop: sizes, titles,
// palettes and texts compared with literal rows; the busy indicator shown only once, gone
// when hidden, and forgotten safely when something else disposed of it.
#include "ui/desktop_notices.h"

#include <gtest/gtest.h>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"

namespace {

using brolaj::NoticeWindow;

// Each test has its own headless screen and application. The destructor's body runs before the
// members are destroyed, so the busy indicator is hidden while the desktop still exists. `app` is
// declared after `screen` and so goes first, never outliving the screen it refers to.
class DesktopNoticesTest : public ::testing::Test {
 protected:
  DesktopNoticesTest() : screen(80, 25), app(screen) { app.Init(); }
  ~DesktopNoticesTest() override { brolaj::HideBusy(); }

  // Counts by dynamic type, because the desktop holds other views too, such as its background.
  size_t Notices() const {
    size_t n = 0;
    for (tv::TView* p : tv::TProgram::deskTop->SubViews()) n += dynamic_cast<NoticeWindow*>(p) != nullptr;
    return n;
  }
  void Show() { app.Screen().Flush(); }

  term::HeadlessBackEnd screen;
  tv::TApplication app;
};

TEST_F(DesktopNoticesTest, WaitNoticeIs20PlusTextWideCentredWithHeadingAndCentredText) {
  auto notice = brolaj::ShowWaitNotice("Asteapta!...Prelucrez:", "CONSOLIDARE.BRL");
  // 20 + 15 characters of "CONSOLIDARE.BRL" = 35. These checks must precede Insert, which is given
  // the window and leaves `notice` null.
  EXPECT_EQ(notice->size, (tv::TPoint{35, 7}));
  EXPECT_EQ(notice->flags, tv::wfMove);
  EXPECT_EQ(notice->palette, tv::wpCyanWindow);
  EXPECT_EQ(notice->number, tv::wnNoNumber);
  tv::TProgram::deskTop->Insert(std::move(notice));
  Show();
  // Centred on the 80 x 23 desktop: column 22, desktop row 8 (screen row 9).
  EXPECT_EQ(screen.TextAt(22, 9, 35), "╔══════════════ ◄► ═══════════════╗");
  EXPECT_EQ(screen.TextAt(22, 10, 35), "║                                 ║");
  EXPECT_EQ(screen.TextAt(22, 11, 35), "║ Asteapta!...Prelucrez:          ║");
  EXPECT_EQ(screen.TextAt(22, 12, 35), "║                                 ║");
  EXPECT_EQ(screen.TextAt(22, 13, 35), "║         CONSOLIDARE.BRL         ║");
  EXPECT_EQ(screen.TextAt(22, 15, 35), "╚═════════════════════════════════╝");
  // Each window scheme has eight palette entries, the cyan one from 16; the active frame is its
  // second entry, 16 + 1.
  EXPECT_EQ(screen.AttrAt(22, 9), app.GetPalette()->operator[](17)) << "active frame of a cyan window";
}

TEST_F(DesktopNoticesTest, WaitNoticeWidensForAHeadingLongerThanItsText) {
  auto notice = brolaj::ShowWaitNotice("Asteapta!...Prelucrez:", "F");
  // 20 + 1 would be too narrow: the heading's 22 characters, a blank on each side and two frame
  // columns need 26.
  EXPECT_EQ(notice->size.x, 26);
  tv::TProgram::deskTop->Insert(std::move(notice));
  Show();
  EXPECT_TRUE(screen.Contains("║ Asteapta!...Prelucrez: ║"));
}

TEST_F(DesktopNoticesTest, BusyIndicatorWaitOverFourHalfBlocksShownOnce) {
  brolaj::ShowBusy();
  brolaj::ShowBusy();
  Show();
  EXPECT_EQ(Notices(), 1u);
  // 8 x 4 centred: column 36, desktop row 9 (screen row 10).
  EXPECT_EQ(screen.TextAt(36, 10, 8), "╔══════╗");
  // (23 - 4) / 2 = 9.5 is rounded down to desktop row 9.
  EXPECT_EQ(screen.TextAt(36, 11, 8), "║ Wait ║");
  EXPECT_EQ(screen.TextAt(36, 12, 8), "║ ▀▀▀▀ ║");
  EXPECT_EQ(screen.TextAt(36, 13, 8), "╚══════╝");
  brolaj::HideBusy();
  Show();
  EXPECT_EQ(Notices(), 0u);
  EXPECT_FALSE(screen.Contains("Wait"));
  // Hiding again with nothing shown must do no harm.
  brolaj::HideBusy();
}

TEST_F(DesktopNoticesTest, BusyIndicatorDisposedElsewhereIsForgotten) {
  brolaj::ShowBusy();
  // The view inserted last stands first, so this is the indicator. Delete goes round HideBusy: a
  // pointer still remembered would dangle, and ShowBusy would take the indicator for one still
  // shown.
  tv::TView* indicator = tv::TProgram::deskTop->First();
  tv::TProgram::deskTop->Delete(indicator);
  brolaj::HideBusy();  // nothing left to dispose of
  brolaj::ShowBusy();
  EXPECT_EQ(Notices(), 1u) << "a new one is shown";
}

TEST_F(DesktopNoticesTest, SystemBusyIsTenWideAndGrey) {
  auto busy = brolaj::NewSystemBusy();
  EXPECT_EQ(busy->size, (tv::TPoint{10, 4}));
  EXPECT_EQ(busy->palette, tv::wpGrayWindow);
  EXPECT_EQ(busy->flags, 0);
  EXPECT_TRUE(busy->title.empty());
  tv::TProgram::deskTop->Insert(std::move(busy));
  Show();
  EXPECT_EQ(screen.TextAt(35, 10, 10), "╔════════╗");
  EXPECT_EQ(screen.TextAt(35, 11, 10), "║ SYSTEM ║");
  EXPECT_EQ(screen.TextAt(35, 12, 10), "║  BUSY  ║");
  EXPECT_EQ(screen.AttrAt(35, 10), app.GetPalette()->operator[](25)) << "active frame of a grey window";
}

// Without the fixture, since two applications must follow one another, the first ending with its
// indicator still shown.
TEST(NoticeSlot, ForgetsANoticeWhoseApplicationEnded) {
  {
    term::HeadlessBackEnd screen(80, 25);
    tv::TApplication app(screen);
    app.Init();
    brolaj::ShowBusy();
  }
  // The indicator went with the desktop: the next application gets a new one.
  term::HeadlessBackEnd screen(80, 25);
  tv::TApplication app(screen);
  app.Init();
  brolaj::ShowBusy();
  // The background and the new indicator; hiding leaves only the background.
  EXPECT_EQ(tv::TProgram::deskTop->SubViews().size(), 2u);
  brolaj::HideBusy();
  EXPECT_EQ(tv::TProgram::deskTop->SubViews().size(), 1u);
}

}  // namespace
