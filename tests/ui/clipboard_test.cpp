// The shared clipboard: one text of at most 255 characters, and the box that shows it.
#include "ui/clipboard.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_user_interface.h"
#include "ui/message_box.h"

namespace {

TEST(ClipboardTest, KeepsAtMost255Characters) {
  brolaj::SetClipboardText(std::string(300, '7'));
  EXPECT_EQ(brolaj::ClipboardText(), std::string(255, '7'));
  brolaj::SetClipboardText("");
  EXPECT_EQ(brolaj::ClipboardText(), "");
}

TEST(ClipboardTest, ShowsTwoCentredLinesInAnInformationBox) {
  testing_support::ScriptedUserInterface ui;
  ui.Answer(brolaj::cmOK);
  brolaj::SetClipboardText("1539223.05");
  brolaj::ShowClipboard();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "\x03" "Clipboard:\r\x03" "1539223.05");
  EXPECT_EQ(ui.messages()[0].flags, 0x0402);
}

}  // namespace
