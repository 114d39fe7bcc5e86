// The column operations behind the characteristics dialog's buttons, in the running module:
// the filters emptied (only their length bytes), a ".FRM" saved with its header record and
// restored, and every refusal that leaves the column file as it was: another extension,
// another list's format, another number of columns, a wrong size, a failed write.
#include "print/column_format_file.h"

#include "print/clear_filters.h"
#include "print/column_record.h"
#include "print/list_dialog_fixture.h"

namespace {

using namespace list_dialog_test;

// Presses the dialog's buttons through scripted keys and then compares whole files byte by byte.
// The constructor writes a layout file and a three-column file for the list Bala before a test
// body runs, and `columns` keeps the bytes of the second as the reference. A test prepares its
// .FRM files and disk faults, scripts its keys between Start and Quit, and reads the files and the
// messages afterwards; one test calls ClearFilters directly instead. Each message box that is
// expected needs its answer queued beforehand.
class ColumnFormatTest : public ListDialogTest {
 protected:
  ColumnFormatTest() {
    WriteFile(ConFile(), Layout(0, 0, 0, 2, 0) + Field("BALANTA", 50));
    columns = Column("s", 12, 2, {"Cont"}, 0, "$40") + Column("e", 15, 1, {"Sold"}, 0, ">0") +
              Column("e", 15, 3, {"Rulaj"}, 1, "");
    WriteFile(ColFile(), columns);
  }
  // The header of a format saved for `key`: zeros but the key where a first header line
  // stands.
  static std::string Header(const std::string& key) {
    // The sum is 6 + 76 + 357 = 439 bytes, since Field(key, 75) is a length byte and 75
    // characters. That is the size of one column record, so the columns in a .FRM begin at byte
    // 439.
    return std::string(6, '\0') + Field(key, 75) + std::string(357, '\0');
  }
  // A button of the characteristics dialog, then the name typed into the file chooser.
  void Button(char hotKey, const std::string& typed) {
    Configure();
    // Enter accepts the file name and Esc then closes the characteristics dialog, so that a
    // following Button can open it again. Message boxes take no key from this script; they are
    // answered through ui.
    screen.Key(GetAltCode(hotKey)).Type(typed).Key(kbEnter).Key(kbEsc);
  }

  std::string columns;
};

TEST_F(ColumnFormatTest, ClearFiltersEmptiesEveryFilterLengthAndNothingElse) {
  Start();
  Configure();
  screen.Key(GetAltCode('F')).Key(kbEsc);
  Quit();
  std::string expected = columns;
  // Steps from one record's filter length byte to the next. The characters behind a length stay in
  // `expected`, so the test fails if the operation also wipes the old filter text, such as the
  // "$40" of the first column.
  for (size_t at = brolaj::kFilterAt; at < expected.size(); at += brolaj::kColumnRecordSize) expected[at] = 0;
  EXPECT_EQ(ReadFile(ColFile()), expected);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ColumnFormatTest, ClearFiltersKeepsTheFileWhenItCannotBeRewrittenOrIsNotThere) {
  testing_support::ScriptedUserInterface ui2;  // no desktop: the messages only
  ui2.Answer(brolaj::cmOK).Answer(brolaj::cmOK);
  // The fault strikes at the rename over ColBala.dat, when the new contents already exist under
  // another name. The check of ListFiles below therefore also proves that no temporary file stays
  // behind.
  disk.Inject({.operation = dos::Operation::kRename, .error = dos::kAccessDenied, .pathPart = "ColBala"});
  brolaj::ClearFilters("Bala");
  EXPECT_EQ(ReadFile(ColFile()), columns);
  EXPECT_EQ(ListFiles(), (std::set<std::string>{"ConBala.dat", "ColBala.dat"}));
  // No column file exists for Stoc, so this call fails at opening and gives the second message.
  brolaj::ClearFilters("Stoc");
  ASSERT_EQ(ui2.messages().size(), 2u);
  EXPECT_EQ(ui2.messages()[0].text,
            "Nu pot scrie fisierul \r" + ColName() + "\r(eroare DOS 5). Fisierul vechi a ramas neschimbat.");
  EXPECT_EQ(ui2.messages()[1].text,
            "*** COLOANE\rNu pot deschide descriptor lista:\r\x03" + root + "CONFIG.LST\\ColStoc.dat");
  EXPECT_EQ(ui2.messages()[1].flags, 0x0401);
}

TEST_F(ColumnFormatTest, SavedFormatHoldsTheHeaderAndTheColumnsAndComesBackWhole) {
  Start();
  Button('S', "bala.frm");  // the extension in any case
  screen.Do([&] {
    EXPECT_EQ(ReadFile(dir / "bala.frm"), Header("Bala") + columns);
    // Changes the second and third columns between the save and the restore, so that the last
    // comparison can only pass if the restore really wrote. The file must still hold three
    // columns, or the format would be refused for its column count.
    WriteFile(ColFile(), columns.substr(0, 439) + Column("e", 9, 0, {"Alt"}, 1, "") + Column("e", 9, 0, {}, 0, ""));
  });
  // Typed in capitals although the file was saved as bala.frm: the name must be found whatever its
  // case.
  Button('A', "BALA.FRM");
  Quit();
  EXPECT_EQ(ReadFile(ColFile()), columns);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ListFiles(), (std::set<std::string>{"ConBala.dat", "ColBala.dat"}));
}

TEST_F(ColumnFormatTest, FormatsThatDoNotFitTheListAreRefusedAndTheColumnsStay) {
  const std::string two = Column("s", 10, 2, {"A"}, 0, "") + Column("e", 10, 1, {"B"}, 0, "");
  // Three columns, the same number as Bala has, so that only the key in the header can cause the
  // refusal.
  WriteFile(dir / "STOC.FRM", Header("Stoc") + two + Column("e", 10, 1, {}, 0, ""));
  WriteFile(dir / "DOUA.FRM", Header("Bala") + two);
  // 500 bytes are one whole record and 61 bytes of the next, so the size does not divide into
  // records.
  WriteFile(dir / "SCURT.FRM", Header("Bala") + two.substr(0, 500));
  std::string damaged = Header("Bala") + two + Column("e", 10, 1, {}, 0, "");
  // Sets the length byte of the first column's first header line to 76, one more than the 75
  // characters the field holds. The file's size, key and column count stay right, which leaves the
  // damaged field as the only reason to refuse it.
  damaged[439 + brolaj::kHeaderAt] = char(76);
  WriteFile(dir / "RAU.FRM", damaged);
  const struct {
    const char* typed;
    std::string message;
  } cases[] = {
      {"bala.txt", "Extensie obligatorie: \".FRM\"..."},
      {"STOC.FRM", "Nu este descriptor pentru Bala\rProbabil apartine de :Stoc..."},
      {"DOUA.FRM", "Formatul din \r" + root + "DOUA.FRM\rare 2 coloane, lista Bala are 3.\rNu a fost incarcat."},
      {"SCURT.FRM", "Format incorect al fisierului \r" + root + "SCURT.FRM"},
      {"RAU.FRM", "Format incorect al fisierului \r" + root + "RAU.FRM\r(coloana 1: Header1 mai lung decit campul)"},
      {"LIPSA.FRM", "*** COLOANE\rNu pot deschide descriptor lista:\r\x03" + root + "LIPSA.FRM"},
  };
  Start();
  for (const auto& c : cases) {
    ui.Answer(brolaj::cmOK);
    Button('A', c.typed);
  }
  Quit();
  ASSERT_EQ(ui.messages().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Message(i), cases[i].message) << cases[i].typed;
    EXPECT_EQ(ui.messages()[i].flags, 0x0401);
  }
  EXPECT_EQ(ReadFile(ColFile()), columns);
}

TEST_F(ColumnFormatTest, SavingRefusesAnotherExtensionAndSaysWhenTheFileCannotBeMade) {
  WriteFile(dir / "VECHI.FRM", "old");
  // The fault has to last because two saves reach the creation of a file, NOU.FRM and VECHI.FRM.
  // The name bala.txt is refused for its extension before that.
  disk.Inject({.operation = dos::Operation::kCreate,
               .error = dos::kAccessDenied,
               .times = dos::Fault::kForever,
               .pathPart = "FRM"});
  Start();
  for (int i = 0; i < 3; ++i) ui.Answer(brolaj::cmOK);
  Button('S', "bala.txt");
  Button('S', "NOU.FRM");
  Button('S', "VECHI.FRM");
  Quit();
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(Message(0), "Extensie obligatorie: \".FRM\"...");
  EXPECT_EQ(Message(1), "Nu pot crea fisier FRM...\r" + root + "NOU.FRM\r(eroare DOS 5).");
  EXPECT_EQ(Message(2),
            "Nu pot crea fisier FRM...\r" + root + "VECHI.FRM\r(eroare DOS 5). Fisierul vechi a ramas neschimbat.");
  EXPECT_FALSE(std::filesystem::exists(dir / "bala.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "NOU.FRM"));
  EXPECT_EQ(ReadFile(dir / "VECHI.FRM"), "old");
}

TEST_F(ColumnFormatTest, ARestoreThatCannotBeWrittenKeepsTheColumns) {
  // The first column differs from the one in `columns`; with an identical format, the comparison
  // at the end would pass even if the restore had gone through.
  WriteFile(dir / "ALT.FRM", Header("Bala") + Column("s", 5, 0, {}, 0, "") + columns.substr(439));
  disk.Inject({.operation = dos::Operation::kRename, .error = dos::kAccessDenied, .pathPart = "ColBala"});
  Start();
  ui.Answer(brolaj::cmOK);
  Button('A', "ALT.FRM");
  Quit();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0),
            "Nu pot scrie fisierul \r" + ColName() + "\r(eroare DOS 5). Fisierul vechi a ramas neschimbat.");
  EXPECT_EQ(ReadFile(ColFile()), columns);
  EXPECT_EQ(ListFiles(), (std::set<std::string>{"ConBala.dat", "ColBala.dat"}));
}

}  // namespace
