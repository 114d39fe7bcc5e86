// The column dialog in the running module, reached from the characteristics dialog: the
// columns stepped through with their filter help, a column switched off and another narrowed
// and filtered stored in place (DataType untouched), the width check of "O~K~" and "Cancel",
// Cancel leaving once a store failed, and bad column files said before the dialog opens.
#include "print/column_dialog.h"

#include "platform/text/cp437.h"
#include "print/list_dialog_fixture.h"

namespace {

using namespace list_dialog_test;

// Brings header texts to the one-byte characters of the file, where "│" takes one byte rather than
// the three of UTF-8. The text must have a CP437 form, as the result is dereferenced directly.
std::string Cp(const std::string& utf8) { return *text::Utf8ToCp437(utf8); }

class ColumnDialogTest : public ListDialogTest {
 protected:
  // The dialog is reached through the characteristics dialog, so that one needs a good file of its
  // own.
  ColumnDialogTest() {
    WriteFile(ConFile(), Layout(0, 0, 0, 2, 0) + Field("BALANTA", 50));
    SetColumns(12, 15);
  }
  // Three columns: an account (text, whose DataType field carries bytes after its text), a
  // printed balance and a hidden turnover.
  void SetColumns(int accountWidth, int balanceWidth) {
    // The arguments are the type, the width, the kind of total, the headers, the Active field and
    // the filter. Active 0 means printed and 1 means hidden.
    account = Column("s", accountWidth, 2, {Cp("│Cont"), Cp("│sintetic")}, 0, "$40");
    // Byte 0 is the length and byte 1 the "s", so byte 2 lies past the text. It shows whether a
    // store leaves the rest of the DataType field alone.
    account[2] = '\xEE';
    balance = Column("e", balanceWidth, 1, {Cp("│Sold")}, 0, "");
    turnover = Column("e", 15, 3, {Cp("│Rulaj")}, 1, ">0");
    WriteFile(ColFile(), account + balance + turnover);
  }
  brolaj::ColumnDialog* Dialog() { return dynamic_cast<brolaj::ColumnDialog*>(TProgram::deskTop->Current()); }
  // "~C~onfigurare", then "C~o~loane".
  void OpenColumns() {
    // The column dialog opens on top of the characteristics dialog, so after it closes a test
    // needs one more Esc to leave.
    Configure();
    screen.Key(GetAltCode('O'));
  }
  // The byte 0x86 is the letter ă.
  std::string WidthMessage(int width) {
    // The width is 1 plus, for each printed column, its own width and 1 more. Hidden columns do
    // not count.
    return "\x03Lungimea total\x86 a coloanelor:\r\x03<" + std::to_string(width) + ">";
  }
  // The excess is counted from 254, the widest table allowed: a width of 263 is 9 too many.
  std::string TooWideMessage(int over) {
    return "\x03Lungimea total\x86 a coloanelor\r\x03"
           "dep\x86seste cu " +
           std::to_string(over) + " coloane\r\x03lungimea admis\x86..";
  }

  std::string account, balance, turnover;
};

TEST_F(ColumnDialogTest, StepsThroughTheColumnsWithTheFilterHelpOfTheirType) {
  Start();
  ui.Answer(brolaj::cmOK).Answer(brolaj::cmOK);
  OpenColumns();
  screen.Do([&] {
    ASSERT_NE(Dialog(), nullptr) << screen.Text();
    EXPECT_NE(screen.Row(2).find("Configurare tabel:Bala"), std::string::npos) << screen.Row(2);
    // Dialog (x, y) stands at screen (x + 2, y + 2).
    EXPECT_EQ(screen.TextAt(4, 4, 13), " Cap 1  │Cont");
    EXPECT_EQ(screen.TextAt(4, 5, 17), " Cap 2  │sintetic");
    EXPECT_EQ(screen.TextAt(8, 9, 14), " Latime    12 ");
    EXPECT_EQ(screen.TextAt(4, 13, 23), " (•) coloana denum tot ");
    EXPECT_EQ(screen.TextAt(4, 17, 8), " (•)  Da");
    EXPECT_EQ(screen.TextAt(36, 18, 5), " $40 ");
    EXPECT_EQ(screen.TextAt(35, 10, 28), "Conditii posibile in filtru:");
    EXPECT_EQ(screen.TextAt(35, 12, 35), "$CEVA : coloana CONTINE sirul CEVA;");
    for (const char* button : {"Urmat", "Prec", "OK", "Cancel"})
      EXPECT_NE(screen.Row(20).find(button), std::string::npos);
  });
  // There is no column before the first, so this brings the message "Prima inregistrare !" and the
  // dialog stays where it was.
  screen.Key(GetAltCode('P'));  // on the first column
  screen.Key(GetAltCode('U')).Do([&] {
    EXPECT_EQ(Dialog()->CurrentColumn(), 1u);
    EXPECT_EQ(screen.TextAt(4, 4, 13), " Cap 1  │Sold");
    EXPECT_EQ(screen.TextAt(35, 12, 22), "=UnNr : EGALA cu UnNr;");
  });
  // The first press reaches the last column and the second has nowhere to go. Unlike the step
  // before the first column, it gives no message.
  screen.Key(GetAltCode('U')).Key(GetAltCode('U')).Do([&] {
    EXPECT_EQ(Dialog()->CurrentColumn(), 2u) << "the last column stays";
    EXPECT_EQ(screen.TextAt(4, 18, 8), " (•)  Nu");
  });
  screen.Key(kbEsc).Key(kbEsc);
  Quit();
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(Message(0), "Prima inregistrare !");
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
  // 12 + 1 for the account and 15 + 1 for the balance make 30 with the leading 1; the turnover is
  // hidden and left out.
  EXPECT_EQ(Message(1), WidthMessage(1 + 13 + 16));
  EXPECT_EQ(ui.messages()[1].flags, 0x0402);
  EXPECT_EQ(ReadFile(ColFile()), account + balance + turnover) << "stored as they were";
}

TEST_F(ColumnDialogTest, AColumnSwitchedOffAndOneNarrowedAndFilteredAreStoredInTheirPlaces) {
  Start();
  ui.Answer(brolaj::cmOK);
  OpenColumns();
  screen.Key(GetAltCode('L')).Type("8").Key(GetAltCode('F')).Type("#A..B").Key(GetAltCode('3')).Type("nou");
  // Stepping on stores the column being left, so the edits above are in the file before the second
  // column is changed.
  screen.Key(GetAltCode('U'));
  screen.Key(GetAltCode('A')).Key(kbDown).Key(GetAltCode('T')).Key(kbUp);  // " Nu", "fara total"
  // Enter stores the second column and closes the dialog; Esc then leaves the characteristics
  // dialog.
  screen.Key(kbEnter).Key(kbEsc);
  Quit();
  std::string expected = Column("s", 8, 2, {Cp("│Cont"), Cp("│sintetic"), "nou"}, 0, "#A..B");
  // The edited record must still carry the marker byte, which Column() does not put there.
  expected[2] = '\xEE';
  // The balance goes from Active 0 to 1 and from total kind 1 to 0; the turnover was not visited
  // and keeps its bytes.
  expected += Column("e", 15, 0, {Cp("│Sold")}, 1, "") + turnover;
  EXPECT_EQ(ReadFile(ColFile()), expected);
  ASSERT_EQ(ui.messages().size(), 1u);
  // Only the narrowed account is still printed: 1 + 8 + 1 = 10.
  EXPECT_EQ(Message(0), WidthMessage(1 + 9));
  EXPECT_EQ(ListFiles(), (std::set<std::string>{"ConBala.dat", "ColBala.dat"}));
}

TEST_F(ColumnDialogTest, ATableOf255OrMoreKeepsTheDialogOpenUntilAColumnIsNarrowed) {
  SetColumns(200, 60);  // 1 + 201 + 61 = 263
  Start();
  // One answer for each of the four attempts to leave: OK, Cancel, Cancel again and the OK that
  // succeeds.
  for (int i = 0; i < 4; ++i) ui.Answer(brolaj::cmOK);
  OpenColumns();
  screen.Key(kbEnter).Key(kbEsc);
  // The check goes by the stored width, still 200, so the excess is again 9. The typed 190 stays
  // in the field for the next Enter to store.
  screen.Key(GetAltCode('L')).Type("190").Key(kbEsc);  // Cancel does not store the column
  screen.Do([&] { ASSERT_NE(Dialog(), nullptr); });
  screen.Key(kbEnter).Do([&] { EXPECT_EQ(Dialog(), nullptr); });
  screen.Key(kbEsc);
  Quit();
  ASSERT_EQ(ui.messages().size(), 4u);
  EXPECT_EQ(Message(0), TooWideMessage(9));
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
  EXPECT_EQ(Message(1), TooWideMessage(9));
  EXPECT_EQ(Message(2), TooWideMessage(9));
  // 1 + 191 + 61 = 253, which is under 255, so this time the dialog closes.
  EXPECT_EQ(Message(3), WidthMessage(1 + 191 + 61));
  EXPECT_EQ(ReadFile(ColFile()).substr(0, 439), [&] {
    std::string narrowed = account;
    // DataType takes bytes 0 to 3 and the width is byte 4; the rest of the first record must be
    // unchanged.
    narrowed[4] = char(190);
    return narrowed;
  }());
}

TEST_F(ColumnDialogTest, WhenStoringFailsTheWidthCheckLetsCancelLeave) {
  SetColumns(200, 60);
  // The fault stays in force for the whole test, so no store can succeed and the table in the file
  // remains too wide.
  disk.Inject({.operation = dos::Operation::kRename,
               .error = dos::kAccessDenied,
               .times = dos::Fault::kForever,
               .pathPart = "ColBala"});
  Start();
  for (int i = 0; i < 3; ++i) ui.Answer(brolaj::cmOK);
  OpenColumns();
  screen.Key(GetAltCode('L')).Type("100").Key(kbEnter);
  screen.Do([&] { ASSERT_NE(Dialog(), nullptr) << "the failed store keeps the dialog open"; });
  // The table is still too wide, and the message says so, but after a failed store Cancel closes
  // the dialog; otherwise the user could not get out.
  screen.Key(kbEsc).Do([&] { EXPECT_EQ(Dialog(), nullptr); });
  screen.Key(kbEsc);
  Quit();
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(Message(0),
            "Nu pot scrie fisierul \r" + ColName() + "\r(eroare DOS 5). Fisierul vechi a ramas neschimbat.");
  EXPECT_EQ(Message(1), TooWideMessage(9));
  EXPECT_EQ(ReadFile(ColFile()), account + balance + turnover);
  EXPECT_EQ(ListFiles(), (std::set<std::string>{"ConBala.dat", "ColBala.dat"}));
}

TEST_F(ColumnDialogTest, AReadErrorOnceOpenIsSaidAndAbandonsOnlyThatStep) {
  // One read is let through for opening the dialog; the fault then hits the read made by the step.
  disk.Inject({.operation = dos::Operation::kRead, .error = dos::kGeneralFailure, .skip = 1, .pathPart = "ColBala"});
  Start();
  ui.Answer(brolaj::cmOK).Answer(brolaj::cmOK);
  OpenColumns();
  screen.Key(GetAltCode('L')).Type("9").Key(GetAltCode('U')).Do([&] {
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->CurrentColumn(), 0u) << "the step is abandoned";
  });
  screen.Key(kbEsc).Key(kbEsc);
  Quit();
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(Message(0), "Eroare la citirea fisierului \r" + ColName());
  // Computed with the account's stored 12: the 9 typed before the abandoned step did not reach the
  // file.
  EXPECT_EQ(Message(1), WidthMessage(1 + 13 + 16));
  EXPECT_EQ(ReadFile(ColFile()), account + balance + turnover);
}

TEST_F(ColumnDialogTest, BadColumnFilesAreSaidAndTheDialogDoesNotOpen) {
  std::string damaged = account + balance;
  // The length of the second record's filter, one more than the 50 characters it can hold.
  damaged[439 + brolaj::kFilterAt] = char(51);
  const struct {
    std::optional<std::string> bytes;
    std::string message;
  } cases[] = {
      {std::nullopt, "Nu exista fisierul \rBala"},
      {"", "Format incorect al fisierului \rBala"},
      {account.substr(1), "Format incorect al fisierului \rBala"},
      {damaged, "Format incorect al fisierului \r" + ColName() + "\r(coloana 2: Filter mai lung decit campul)"},
  };
  Start();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    ui.Answer(brolaj::cmOK);
    // The module runs once for all the cases, so the files are swapped by a queued step. Changed
    // directly in the loop, they would all be replaced before the first case ran.
    screen.Do([&] {
      std::filesystem::remove(ColFile());
      if (c.bytes) WriteFile(ColFile(), *c.bytes);
    });
    OpenColumns();
    // The index is copied because the step runs after the loop has ended.
    screen.Do([&, i] {
      EXPECT_EQ(Dialog(), nullptr);
      ASSERT_EQ(ui.messages().size(), i + 1);
      EXPECT_EQ(Message(i), c.message);
      EXPECT_EQ(ui.messages()[i].flags, 0x0401);
    });
    // One Esc is enough, as only the characteristics dialog is open.
    screen.Key(kbEsc);
  }
  Quit();
}

}  // namespace

namespace {

using namespace list_dialog_test;

class TinyScreenTest : public ListDialogTest {};

TEST_F(TinyScreenTest, BothDialogsOpenAndCloseOnATerminalOf20By5) {
  WriteFile(ConFile(), Layout(0, 0, 0, 2, 0) + Field("BALANTA", 50));
  WriteFile(ColFile(), Column("s", 12, 2, {"Cont"}, 0, ""));
  Start();
  ui.Answer(brolaj::cmOK);
  // The screen shrinks before either dialog opens, so both must cope with less room than they
  // need.
  screen.Resize(20, 5);
  Configure();
  screen.Key(GetAltCode('O')).Do([&] {
    EXPECT_NE(dynamic_cast<brolaj::ColumnDialog*>(TProgram::deskTop->Current()), nullptr);
  });
  screen.Key(kbEsc).Key(kbEsc);
  Quit();
  ASSERT_EQ(ui.messages().size(), 1u);
  // One printed column of 12: 1 + 12 + 1 = 14.
  EXPECT_EQ(Message(0), "\x03Lungimea total\x86 a coloanelor:\r\x03<14>");
}

}  // namespace
