// The describe dialog on a headless screen: its rows as the user sees them, the focus on the
// title line, the hot keys 0 to 9 and N, the 858 bytes that "O~K~" hands to the table, Esc
// and the close command leaving the table as it was, the note on the firms that move up, and
// the warning on firms whose directory or balance file is missing.
#include "balance/set_dialog.h"

#include <gtest/gtest.h>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "tools/path_input_line.h"
#include "ui/message_box.h"

namespace {

using brolaj::FirmTable;
using brolaj::SetDialog;

class SetDialogTest : public ::testing::Test {
 protected:
  SetDialogTest() : cd(dir.path()), screen(80, 25), app(screen) {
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

  testing_support::TempDir dir;  // the current directory, where the firms' paths lead
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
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
  ui.Answer(brolaj::cmOK);  // none of the firms' directories exists
  EXPECT_EQ(Run(), tv::cmOK);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Setul se scrie, dar:\rrandul 1 (..\\ALFA): directorul nu exista\rrandul 4 (" +
                                       std::string(75, 'p') +
                                       "): directorul nu exista\rrandul 10 (..\\ZETA): directorul nu exista");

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

TEST_F(SetDialogTest, TheFirmsThatMoveUpToCloseAnEmptyRowAreNamedUnderTheRows) {
  // Firms 1 and 10: the note on dialog row 14 (screen row 16) from column 3 (screen 5).
  const auto note = [&] { return screen.TextAt(5, 16, 60); };
  const auto padded = [](std::string text) { return text.append(60 - text.size(), ' '); };
  screen.Do([&] { EXPECT_EQ(note(), padded("firma de pe randul 10 trece pe randul 2")); });
  screen.Key(tv::GetAltCode('1')).Type("..\\B").Do([&] {
    EXPECT_EQ(note(), padded("firma de pe randul 10 trece pe randul 3"));
  });
  screen.Key(tv::GetAltCode('3')).Type("..\\D").Do([&] {
    EXPECT_EQ(note(), padded("firmele de pe randurile 4, 10 trec pe randurile 3, 4"));
  });
  screen.Key(tv::GetAltCode('2')).Type("..\\C").Do([&] {
    EXPECT_EQ(note(), padded("firma de pe randul 10 trece pe randul 5"));
  });
  screen.Key(tv::kbEsc);
  EXPECT_EQ(Run(), tv::cmCancel);

  FirmTable full;
  for (int k = 1; k <= 3; ++k) full[k].SetPath("F" + std::to_string(k));
  EXPECT_EQ(brolaj::FirmMovesNote(full), "");
  FirmTable spread;
  for (int k : {3, 4, 5, 6, 7, 8, 9, 10}) spread[k].SetPath("F" + std::to_string(k));
  EXPECT_EQ(brolaj::FirmMovesNote(spread),
            "firmele de pe randurile 3, 4, 5, 6, 7, 8, 9, 10 trec pe randurile 1, 2, 3, 4, 5, 6, 7, 8");
}

TEST_F(SetDialogTest, OkWarnsOfEachFirmWithoutItsDirectoryOrBalanceAndStillHandsOverTheRows) {
  namespace fs = std::filesystem;
  for (const char* firm : {"A", "B", "E"}) fs::create_directories(dir / firm);
  testing_support::WriteFile(dir / "A" / "CSimplu.dat", "x");
  testing_support::WriteFile(dir / "C", "not a directory");
  testing_support::WriteFile(dir / "E" / "CSimplu.dat", "x");  // but its set reads the intruders'
  table.Clear();
  table[1].SetPath("A");
  table[2].SetPath("B");
  table[3].SetPath("LIPSA");
  table[5].SetPath("C");
  table[6].SetPath("E");
  table[6].SetIntruders(1);
  const auto rows = table.Bytes();
  screen.Key(tv::kbEnter);
  ui.Answer(brolaj::cmOK);
  EXPECT_EQ(Run(), tv::cmOK);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "Setul se scrie, dar:\r"
            "randul 2 (B): nu are fisierul de balanta CSimplu.dat\r"
            "randul 3 (LIPSA): directorul nu exista\r"
            "randul 5 (C): nu este un director\r"
            "randul 6 (E): nu are fisierul de balanta CIntrusi.dat");
  EXPECT_EQ(ui.messages()[0].flags, brolaj::mfWarning | brolaj::mfOKButton);
  EXPECT_EQ(table.Bytes(), rows);

  // Every firm in place: no word.
  table.Clear();
  table[1].SetPath("A");
  screen.Key(tv::kbEnter);
  EXPECT_EQ(Run(), tv::cmOK);
  EXPECT_EQ(ui.messages().size(), 1u);
}

}  // namespace
