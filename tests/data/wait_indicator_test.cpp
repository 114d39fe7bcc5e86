// The "Wait" indicator in a window: inserted into the group given, only once, and the same
// indicator as the desktop's busy indicator.
#include "data/wait_indicator.h"

#include <gtest/gtest.h>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "ui/desktop_notices.h"

namespace {

TEST(WaitIndicator, ShownOnceInTheGroupGiven) {
  term::HeadlessBackEnd screen(80, 25);
  tv::TApplication app(screen);
  app.Init();
  auto* window = tv::TProgram::deskTop->Insert(std::make_unique<tv::TWindow>(tv::TRect(0, 0, 40, 12), "Lista", 1));
  const size_t before = window->SubViews().size();
  brolaj::ShowWaitIndicator(*window);
  brolaj::ShowWaitIndicator(*window);
  brolaj::ShowBusy();  // already shown: not a second one on the desktop
  EXPECT_EQ(window->SubViews().size(), before + 1);
  EXPECT_EQ(tv::TProgram::deskTop->SubViews().size(), 2u);
  app.Screen().Flush();
  // 8 x 4 centred in the 40 x 12 window at desktop (0, 0): column 16, screen rows 5 to 8.
  EXPECT_EQ(screen.TextAt(16, 6, 8), "║ Wait ║");
  brolaj::HideWaitIndicator();
  EXPECT_EQ(window->SubViews().size(), before);
}

}  // namespace
