// The characteristics dialog in the running module: reached from the menus, showing the
// file's record 0 and signatures, writing them back as a record per 50 characters, the
// decimals kept within 0 to 18, a failed write keeping the old file, and bad files said.
#include "print/characteristics_dialog.h"

#include "print/list_dialog_fixture.h"

namespace {

using namespace list_dialog_test;

const std::string kPiece1 = "Director: ___________   Contabil sef: ____________";  // 50 characters
// At 15 characters it can only be the last piece: the joined signatures are 50 + 50 + 15 = 115
// characters, with no padding taken from this record.
const std::string kPiece2 = "Verificat: ____";

class CharacteristicsDialogTest : public ListDialogTest {
 protected:
  // Layout takes condensed, lines per inch, orientation, decimals and offset, in that order. The
  // settings are repeated in front of the title and of each signature piece, which makes four
  // records.
  CharacteristicsDialogTest() {
    file = Layout(1, 0, 1, 2, 3) + Field("BALANTA", 50);
    for (const auto& piece : {kPiece1, kPiece1, kPiece2}) file += Layout(1, 0, 1, 2, 3) + Field(piece, 50);
    WriteFile(ConFile(), file);
  }
  // Null when there is no current view or it is of another kind, so a null result also means that
  // the dialog is not on top.
  brolaj::ListCharacteristicsDialog* Dialog() {
    return dynamic_cast<brolaj::ListCharacteristicsDialog*>(TProgram::deskTop->Current());
  }
  std::string file;
};

TEST_F(CharacteristicsDialogTest, TheMenuItemOpensTheDialogOnTheFileWithItsHelpContext) {
  Start();
  screen.Key(GetAltCode('D')).Key(kbDown).Key(kbDown).Key(kbEnter).Key(KeyForChar('c'));
  // The step is queued and runs inside the application's loop, while the dialog is open. A failed
  // ASSERT returns from this lambda only, so the Esc and the quit queued after it still end the
  // loop.
  screen.Do([&] {
    ASSERT_NE(Dialog(), nullptr) << screen.Text();
    EXPECT_NE(screen.Row(2).find("Caracteristici lista:Bala"), std::string::npos) << screen.Row(2);
    // Dialog (x, y) stands at screen (x + 2, y + 2).
    EXPECT_EQ(screen.TextAt(14, 4, 10), " Condensat");
    EXPECT_EQ(screen.TextAt(14, 5, 8), " ( )  Da");
    // The stored number is the index of the marked button, not a truth value: Condensed 1 marks
    // the second button, "Nu", and 0 would mark "Da". Likewise 0 lines per inch marks "6/inch" and
    // orientation 1 marks "Landscape".
    EXPECT_EQ(screen.TextAt(14, 6, 8), " (•)  Nu");
    EXPECT_EQ(screen.TextAt(14, 8, 12), " (•)  6/inch");
    EXPECT_EQ(screen.TextAt(14, 12, 14), " (•) Landscape");
    EXPECT_EQ(screen.TextAt(3, 14, 15), " Zecimale   2  ");
    EXPECT_EQ(screen.TextAt(32, 14, 4), " 3  ");
    EXPECT_EQ(screen.TextAt(3, 15, 6), " Titlu");
    EXPECT_EQ(screen.TextAt(14, 15, 9), " BALANTA ");
    for (const char* button : {"Coloane", "Fara filtre", "Aleg format coloane", "Salvez format coloane"})
      EXPECT_TRUE(screen.Contains(button)) << button;
    EXPECT_NE(screen.Row(18).find("OK"), std::string::npos);
    EXPECT_NE(screen.Row(18).find("Cancel"), std::string::npos);
    EXPECT_EQ(Dialog()->helpCtx, brolaj::hcListCharacteristics);
    EXPECT_NE(screen.Row(24).find("Close  F1 Help"), std::string::npos) << screen.Row(24);
    EXPECT_EQ(screen.Row(24).find("F10 Menu"), std::string::npos) << screen.Row(24);
    brolaj::ListCharacteristics shown = Dialog()->Characteristics();
    EXPECT_EQ(shown.Condensed, 1);
    EXPECT_EQ(shown.LinesPerInch, 0);
    EXPECT_EQ(shown.Orientation, 1);
    EXPECT_EQ(shown.DecimalCount, 2);
    EXPECT_EQ(shown.Offset, 3);
    EXPECT_EQ(shown.SettingsTitle, "BALANTA");
    EXPECT_EQ(shown.Signatures(), kPiece1 + kPiece1 + kPiece2);
  });
  screen.Key(kbEsc);
  Quit();
  EXPECT_EQ(ReadFile(ConFile()), file);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CharacteristicsDialogTest, OkWritesRecordZeroAndOneRecordPer50CharactersOfSignatures) {
  Start();
  const std::string fifty(50, 'x');
  // Signatures of 51, 50 and 0 characters give 2, 1 and 0 pieces, so with record 0 the file holds
  // 3, 2 and 1 records. Exactly 50 must not add an empty piece, and each case must shorten the
  // file the one before it left.
  const struct {
    std::string signatures;
    std::vector<std::string> pieces;
  } cases[] = {
      {fifty + "y", {fifty, "y"}},  // four records before: the last is cut off
      {fifty, {fifty}},
      {"", {}},
  };
  // Only the first round enters the settings. The later rounds expect the same ones, so they also
  // prove that the dialog reads back what it wrote.
  bool first = true;
  for (const auto& c : cases) {
    Configure();
    if (first) {
      // Every control changed once: Da, 8/inch, portrait, 18 decimals, no margin, a title.
      screen.Key(GetAltCode('C')).Key(kbUp);
      // An arrow moves the mark by one button: lines per inch goes from 0 to 1 here, while Up
      // takes condensed and orientation from 1 to 0.
      screen.Key(GetAltCode('L')).Key(kbDown);
      screen.Key(GetAltCode('R')).Key(kbUp);
      // The typed digits replace the old 2 instead of joining it; otherwise the value would not be
      // 18.
      screen.Key(GetAltCode('Z')).Type("18");
      screen.Key(GetAltCode('D')).Type("0");
      screen.Key(GetAltCode('T')).Type("Sinteza");
      first = false;
    }
    // Backspace empties the field first. The last case types nothing, so without it the old
    // signatures would stay.
    screen.Key(GetAltCode('E')).Key(kbBack).Type(c.signatures).Key(kbEnter);
    // The case is copied because the step runs only after this loop has moved on.
    screen.Do([&, c] {
      std::string expected = Layout(0, 1, 0, 18, 0) + Field("Sinteza", 50);
      for (const auto& piece : c.pieces) expected += Layout(0, 1, 0, 18, 0) + Field(piece, 50);
      EXPECT_EQ(ReadFile(ConFile()), expected) << c.signatures.size() << " characters";
    });
  }
  Quit();
  EXPECT_EQ(ListFiles(), (std::set<std::string>{"ConBala.dat"})) << "no temporary file left";
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CharacteristicsDialogTest, DecimalsAbove18AreRefusedAndTheFileStaysUntilCorrected) {
  Start();
  ui.Answer(brolaj::cmOK);
  Configure();
  // One above the upper limit: OK is refused, so the dialog stays and nothing is written.
  screen.Key(GetAltCode('Z')).Type("19").Key(kbEnter);
  screen.Do([&] {
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(ReadFile(ConFile()), file);
  });
  // The limit itself is accepted, without a second message.
  screen.Key(GetAltCode('Z')).Type("18").Key(kbEnter);
  Quit();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0), "Numarul trebuie sa fie intre 0 si 18.");
  // The settings fill the first 7 bytes of a record; only the decimals differ from the original
  // ones.
  EXPECT_EQ(ReadFile(ConFile()).substr(0, 7), Layout(1, 0, 1, 18, 3));
}

TEST_F(CharacteristicsDialogTest, AFailedWriteKeepsTheOldFileSaysSoAndCancelLeaves) {
  // The new contents reach the file's name by a rename, so refusing the rename leaves the old
  // bytes in place.
  disk.Inject({.operation = dos::Operation::kRename, .error = dos::kAccessDenied, .pathPart = "ConBala"});
  Start();
  ui.Answer(brolaj::cmOK);
  Configure();
  screen.Key(GetAltCode('T')).Type("Alt titlu").Key(kbEnter);
  screen.Do([&] { EXPECT_NE(Dialog(), nullptr) << "the dialog stays after the failure"; });
  screen.Key(kbEsc);
  Quit();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0),
            "Nu pot scrie fisierul \r" + ConName() + "\r(eroare DOS 5). Fisierul vechi a ramas neschimbat.");
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
  EXPECT_EQ(ReadFile(ConFile()), file);
  EXPECT_EQ(ListFiles(), (std::set<std::string>{"ConBala.dat"}));
}

TEST_F(CharacteristicsDialogTest, AMissingOrDamagedFileIsSaidAndNoDialogOpens) {
  std::string damaged = file;
  // The settings take bytes 0 to 6, so byte 7 is the title's length.
  damaged[7] = char(51);  // a title longer than its field
  const struct {
    std::optional<std::string> bytes;  // none: no file
    std::string message;
  } cases[] = {
      {std::nullopt, "*** CONSTANTE\rNu pot deschide descriptor lista:\r\x03" + ConName()},
      {damaged, "Format incorect al fisierului \r" + ConName() + "\r(titlul are mai mult de 50 de caractere)"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    // The fixture has already written a good file, which must go for the case without one.
    std::filesystem::remove(ConFile());
    if (c.bytes) WriteFile(ConFile(), *c.bytes);
    ui.Answer(brolaj::cmOK);
    Start();
    Configure();
    screen.Do([&] { EXPECT_FALSE(screen.Contains("Caracteristici lista")); });
    Quit();
    // Each case starts and quits the module anew, but the messages pile up over the whole test, so
    // case i ends with i + 1 of them.
    ASSERT_EQ(ui.messages().size(), i + 1);
    EXPECT_EQ(Message(i), c.message);
    EXPECT_EQ(ui.messages()[i].flags, 0x0401);
    if (c.bytes) {
      EXPECT_EQ(ReadFile(ConFile()), *c.bytes);
    } else {
      EXPECT_FALSE(std::filesystem::exists(ConFile())) << "never created here";
    }
  }
}

TEST_F(CharacteristicsDialogTest, AFileShorterThanOneRecordStartsFromZerosAndOkWritesAWholeRecord) {
  // The cut falls inside the title, after complete settings, yet none of the values that survived
  // are used. Unlike a damaged title, a short file still lets the dialog open.
  WriteFile(ConFile(), file.substr(0, 30));
  Start();
  ui.Answer(brolaj::cmOK);
  Configure();
  screen.Do([&] {
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Characteristics(), brolaj::ListCharacteristics{});
  });
  screen.Key(kbEnter);
  Quit();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0), "Format incorect al fisierului \r" + ConName() +
                            "\r(mai scurt decit o inregistrare).\rValorile pornesc de la zero.");
  // With no signatures entered, record 0 is the whole file.
  EXPECT_EQ(ReadFile(ConFile()), Layout(0, 0, 0, 0, 0) + Field("", 50));
}

}  // namespace
