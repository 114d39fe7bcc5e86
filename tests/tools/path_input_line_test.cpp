// A name line's paste: one that fits is inserted at the cursor as on the suite's line; one
// that would not fit is refused whole, with a beep and a message, by key and by command.
#include "tools/path_input_line.h"

#include <gtest/gtest.h>

#include "support/scripted_user_interface.h"
#include "ui/clipboard.h"
#include "ui/message_box.h"

namespace {

using brolaj::PathInputLine;

struct PathLineTest : ::testing::Test {
  PathLineTest() : line(tv::TRect(0, 0, 20, 1), 10) {
    line.SetState(tv::sfSelected, true);
    line.SetState(tv::sfFocused, true);
    line.SetText("..\\F");  // 4 characters, cursor at the end
  }
  ~PathLineTest() override { brolaj::SetClipboardText(""); }
  void Send(tv::TEvent& e) { line.HandleEvent(e); }

  testing_support::ScriptedUserInterface ui;
  PathInputLine line;
};

TEST_F(PathLineTest, PasteThatFitsIsInsertedAtTheCursor) {
  brolaj::SetClipboardText("IRMA12");  // 4 + 6 = 10: fits exactly
  tv::TEvent e = tv::TEvent::Key(tv::kbShiftIns);
  Send(e);
  EXPECT_EQ(line.Text(), "..\\FIRMA12");
  EXPECT_EQ(ui.beeps(), 0);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PathLineTest, PasteThatDoesNotFitIsRefusedWithABeepAndAMessage) {
  brolaj::SetClipboardText("IRMA123");  // 11 characters in a line of 10
  ui.Answer(brolaj::cmOK).Answer(brolaj::cmOK);
  for (tv::TEvent e : {tv::TEvent::Key(tv::kbShiftIns), tv::TEvent::Command(brolaj::cmPasteNumber)}) {
    Send(e);
    EXPECT_EQ(e.what, tv::evNothing);
    EXPECT_EQ(line.Text(), "..\\F");
  }
  EXPECT_EQ(ui.beeps(), 2);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text,
            "Textul din clipboard nu incape in rubrica:\r11 caractere, rubrica tine cel mult 10.\rNu a fost lipit.");
  EXPECT_EQ(ui.messages()[0].flags, brolaj::mfWarning | brolaj::mfOKButton);
}

}  // namespace
