// The import-list command in the running module: the dialog "ALEGERE INTRUSI" filled from
// "CeImport.dat", the file rewritten after "O~K~" and after "Cancel" with every name kept in
// order, a damaged file left alone with a message, and a failed write reported.
#include "balance/import_dialog.h"

#include "app/shell_fixture.h"
#include "state/module_commands.h"
#include "ui/message_box.h"

namespace {

using namespace shell_test;

class ImportCommandTest : public ShellTest {
 protected:
  void Command() {
    screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmImportList)); }).Wait(1);
  }
};

TEST_F(ImportCommandTest, CancelStillRewritesTheNamesReadWithTheGapClosed) {
  testing_support::WriteFile(dir / "CeImport.dat", "A.DAT\r\nB.DAT\r\n\r\nD.DAT\r\n");
  Start();
  Command();
  screen.Do([&] {
    EXPECT_TRUE(screen.Contains("ALEGERE INTRUSI"));
    // Dialog at screen (2, 2); entry k on dialog row k + 1, label from dialog column 4.
    EXPECT_EQ(screen.TextAt(6, 4, 10), " 0 Fisier:");
    EXPECT_EQ(screen.TextAt(16, 4, 7), " A.DAT ");
    EXPECT_EQ(screen.TextAt(6, 13, 10), " 9 Fisier:");
    EXPECT_EQ(screen.TextAt(16, 7, 7), " D.DAT ");
  });
  screen.Key(GetAltCode('2')).Type("C.DAT").Key(kbEsc);
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_EQ(FileText("CeImport.dat"), "A.DAT\r\nB.DAT\r\nD.DAT\r\n");
}

TEST_F(ImportCommandTest, OkWritesEveryNameTypedInOrder) {
  Start();
  Command();
  screen.Type("A.DAT").Key(GetAltCode('1')).Type("B.DAT").Key(GetAltCode('3')).Type("D.DAT").Key(kbEnter);
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_EQ(FileText("CeImport.dat"), "A.DAT\r\nB.DAT\r\nD.DAT\r\n");
}

TEST_F(ImportCommandTest, DamagedFileIsNamedAndLeftAsItIs) {
  const std::string damaged = "A\r\n" + std::string(60, 'x') + "\r\n";
  testing_support::WriteFile(dir / "CeImport.dat", damaged);
  Start();
  ui.Answer(brolaj::cmOK);
  Command();
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_EQ(FileText("CeImport.dat"), damaged);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "Fisierul CeImport.dat linia 2 are 60 de caractere, mai mult de 50.\rNu a fost modificat.");
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
}

TEST_F(ImportCommandTest, FailedWriteKeepsTheOldFileAndSaysSo) {
  testing_support::WriteFile(dir / "CeImport.dat", "A.DAT\r\n");
  Start();
  disk.SetSpaceLeft(3);  // once the start has made its files
  ui.Answer(brolaj::cmOK);
  Command();
  screen.Key(GetAltCode('1')).Type("B.DAT").Key(kbEnter);
  // Room again before the end, so that only the import list meets the full disk.
  screen.Do([this] { disk.SetSpaceLeft(uint64_t(1) << 30); }).Key(kbAltX);
  RunAndFinish();
  EXPECT_EQ(FileText("CeImport.dat"), "A.DAT\r\n");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Nu pot scrie CeImport.dat (eroare DOS 39).\rFisierul a ramas cel vechi.");
}

}  // namespace
