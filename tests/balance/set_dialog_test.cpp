// The describe dialog on a headless screen: its rows as the user sees them, the focus on the
// title line, the hot keys 0 to 9 and N, the 858 bytes that "O~K~" hands to the table, and
// Esc and the close command leaving the table as it was.
#include "balance/set_dialog.h"

#include <gtest/gtest.h>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "tools/path_input_line.h"

namespace {

using brolaj::FirmTable;
using brolaj::SetDialog;

class SetDialogTest : public ::testing::Test {
 protected:
  SetDialogTest() : screen(80, 25), app(screen) {
    app.Init();
    table[0].SetPath("Grup");
    table[1].SetPath("..\\FIRMA1");
    table[1].SetIntruders(1);
    table[10].SetPath("Z");
  }
  uint16_t Run() {
    SetDialog dialog("\\suite\\F0\\GRUP", table);
    return tv::TProgram::deskTop->ExecView(&dialog);
  }

  term::HeadlessBackEnd screen;
  tv::TApplication app;
  FirmTable table;
};

TEST_F(SetDialogTest, RowsLabelsAndFocus) {
  // The dialog stands at desktop (2, 1): screen column 2, row 2; dialog row r is screen row r + 2.
  screen.Do([&] {
    EXPECT_NE(screen.Row(2).find("\\suite\\F0\\GRUP: Date despre BROLAJ"), std::string::npos) << screen.Row(2);
    EXPECT_EQ(screen.TextAt(6, 5, 10), " Nume     ");
    EXPECT_EQ(screen.TextAt(16, 5, 40), " Grup" + std::string(35, ' '));
    EXPECT_EQ(screen.TextAt(57, 5, 20), " [ ] ?" + std::string(14, ' '));
    EXPECT_EQ(screen.TextAt(5, 6, 11), " 0 Date F 1");
    EXPECT_EQ(screen.TextAt(16, 6, 40), " ..\\FIRMA1" + std::string(30, ' '));
    EXPECT_EQ(screen.TextAt(57, 6, 20), " [X] Intrusi?" + std::string(7, ' '));
    EXPECT_EQ(screen.TextAt(5, 7, 11), " 1 Date F 2");
    EXPECT_EQ(screen.TextAt(5, 15, 11), " 9 Date F10");
    EXPECT_EQ(screen.TextAt(16, 15, 40), " Z" + std::string(38, ' '));
    EXPECT_NE(screen.Row(18).find("OK"), std::string::npos);
    EXPECT_NE(screen.Row(18).find("Cancel"), std::string::npos);
    auto* dialog = tv::TProgram::deskTop->Current();
    auto* focused = dynamic_cast<brolaj::PathInputLine*>(static_cast<tv::TGroup*>(dialog)->Current());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->Text(), "Grup");
    EXPECT_EQ(focused->MaxLen(), 75);
  });
  screen.Key(tv::kbEsc);
  EXPECT_EQ(Run(), tv::cmCancel);
}

TEST_F(SetDialogTest, HotKeysReachTheirRowsAndOkHandsOverTheWholeRecord) {
  screen.Key(tv::GetAltCode('0')).Type("..\\ALFA");
  screen.Key(tv::kbTab).Key(tv::kbSpace);  // firm 1's check box: off again
  screen.Key(tv::GetAltCode('9')).Type("..\\ZETA");
  screen.Key(tv::GetAltCode('3')).Type(std::string(80, 'p'));
  screen.Key(tv::GetAltCode('N')).Type("Holding");
  screen.Key(tv::kbEnter);
  EXPECT_EQ(Run(), tv::cmOK);

  FirmTable expected;
  expected[0].SetPath("Holding");
  expected[1].SetPath("..\\ALFA");
  expected[4].SetPath(std::string(75, 'p'));  // the line takes 75 characters, no more
  expected[10].SetPath("..\\ZETA");
  EXPECT_EQ(table.Bytes(), expected.Bytes());
}

TEST_F(SetDialogTest, EscAndCloseLeaveTheTableAsItWas) {
  const auto before = table.Bytes();
  screen.Key(tv::GetAltCode('0')).Type("X").Key(tv::kbEsc);
  EXPECT_EQ(Run(), tv::cmCancel);
  EXPECT_EQ(table.Bytes(), before);

  screen.Type("Y").Do([&] { app.PutEvent(tv::TEvent::Command(tv::cmClose)); }).Wait(1);
  EXPECT_EQ(Run(), tv::cmCancel);
  EXPECT_EQ(table.Bytes(), before);
}

}  // namespace
