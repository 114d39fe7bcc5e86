// The processing notice: "Asteapta!...Prelucrez:" over the text on the desktop, one at a
// time, gone when hidden.
#include "data/processing_notice.h"

#include <gtest/gtest.h>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"

namespace {

TEST(ProcessingNotice, OneNoticeWithTheCaptionOverTheText) {
  term::HeadlessBackEnd screen(80, 25);
  tv::TApplication app(screen);
  app.Init();
  brolaj::ShowProcessing("Firma 1");
  brolaj::ShowProcessing("Firma 2 din 3");
  app.Screen().Flush();
  EXPECT_EQ(tv::TProgram::deskTop->SubViews().size(), 2u) << "the background and one notice";
  // 33 columns (20 + 13) centred: column 23, screen rows 9 to 15.
  EXPECT_EQ(screen.TextAt(23, 11, 33), "║ Asteapta!...Prelucrez:        ║");
  EXPECT_EQ(screen.TextAt(23, 13, 33), "║         Firma 2 din 3         ║");
  brolaj::HideProcessing();
  app.Screen().Flush();
  EXPECT_EQ(tv::TProgram::deskTop->SubViews().size(), 1u);
  EXPECT_FALSE(screen.Contains("Prelucrez"));
  brolaj::HideProcessing();
}

}  // namespace
