// The about box: an information box with the suite's name, the module's title and the
// version in centred lines, as it shows on screen.
#include "tools/about_box.h"

#include <gtest/gtest.h>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "support/scripted_user_interface.h"
#include "ui/dialog_user_interface.h"
#include "ui/message_box.h"

namespace {

TEST(AboutBox, InformationBoxWithTitleAndVersion) {
  testing_support::ScriptedUserInterface ui;
  ui.Answer(brolaj::cmOK);
  brolaj::AboutBox("Brolaj (B65.5)");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].flags, 0x0402);
  const std::string rule = "\r\x03" + std::string(24, '\xC4') + "\r";
  EXPECT_EQ(ui.messages()[0].text.rfind("\r\x03  PRAVON  \r\x03 Modul Brolaj (B65.5) " + rule + "\x03Versiunea 6.50" + rule, 0), 0u);
}

TEST(AboutBox, OnScreenTheLinesAreCentred) {
  term::HeadlessBackEnd screen(80, 25);
  tv::TApplication app(screen);
  app.Init();
  brolaj::DialogUserInterface ui;
  brolaj::UserInterface* previous = brolaj::SetUserInterface(&ui);
  // 8 lines: 14 rows from row (23 - 14) / 2 = 4; the text area is columns 23-57.
  screen.Do([&] {
    EXPECT_EQ(screen.TextAt(20, 4, 40), "╔═[■]═════════ Informatie ═════════════╗");
    EXPECT_EQ(screen.TextAt(20, 6, 40), "║                                      ║");
    EXPECT_EQ(screen.TextAt(20, 7, 40), "║                PRAVON                ║");
    EXPECT_EQ(screen.TextAt(20, 8, 40), "║         Modul Brolaj (B65.5)         ║");
    EXPECT_EQ(screen.TextAt(20, 9, 40), "║       ────────────────────────       ║");
    EXPECT_EQ(screen.TextAt(20, 10, 40), "║            Versiunea 6.50            ║");
  });
  screen.Key(tv::kbEnter);
  brolaj::AboutBox("Brolaj (B65.5)");
  brolaj::SetUserInterface(previous);
  EXPECT_EQ(screen.StepsLeft(), 0u);
}

}  // namespace
