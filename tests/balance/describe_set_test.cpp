// The describe command in the running module: from the menu through the file chooser to the
// set dialog and the file written, byte for byte; a long name kept whole; every firm typed
// kept; the extension refused; a damaged file left alone; a failed write keeping the old file.
#include "balance/describe_set.h"

#include "app/shell_fixture.h"
#include "balance/choose_set_file.h"
#include "balance/consolidation_set.h"
#include "platform/dos/current_directory.h"
#include "platform/tv/history_list.h"
#include "state/module_commands.h"
#include "ui/message_box.h"

namespace {

using namespace shell_test;

// Builds one 78-byte record of a set file as the tests expect it on disk: a length byte, the text,
// zeros up to offset 76, the flag, and a closing zero. For "..\ALFA" with flag 1 that is 7, the
// seven characters, 68 zeros, 1, 0. The text must fit in 75 characters: the resize would cut a
// longer one while the length byte still counted all of it.
std::string Record(const std::string& path, uint8_t flag) {
  std::string r(1, char(path.size()));
  r += path;
  r.resize(76, '\0');
  r += char(flag);
  r += '\0';
  return r;
}

class DescribeSetTest : public ShellTest {
 protected:
  // The input history, the current set and the firm table are globals that outlive a test, so each
  // test starts with them emptied; otherwise one test's names could show up in the next.
  DescribeSetTest() {
    tv::ClearHistory();
    brolaj::CurrentSet = {};
    brolaj::CurrentFirmTable.Clear();
  }
  ~DescribeSetTest() override { tv::ClearHistory(); }
  // The describe command, and the chooser's answer.
  void Describe(const std::string& typed) {
    screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmDescribeSet)); }).Wait(1);
    screen.Type(typed).Key(kbEnter);
  }
  // The messages and CurrentSet hold full paths, so expected values are built from the current
  // directory plus a backslash.
  std::string Here() {
    std::string here;
    dos::GetCurrentDirectory(here);
    return here + '\\';
  }
  // The names in the directory other than the module's own settings and period files and
  // the files every start makes.
  std::set<std::string> Names() {
    const std::set<std::string> settings = {"AppBrol.dat", "Hist11.dat", "Vostrel.sav", "Luna&an.Dat",
                                            "FIRST.Dat",   "Blocaj.Dat", "Noises.dat",  "Driver.dat"};
    std::set<std::string> names;
    // The comparison is case-sensitive, so a file written under another spelling than expected
    // shows up here. An empty result means the test left nothing of its own behind.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (!settings.contains(e.path().filename()) && !StartupFiles().contains(e.path().filename()))
        names.insert(e.path().filename());
    return names;
  }
};

TEST_F(DescribeSetTest, FromTheMenuALongNewNameAndFirmsOnRows124AreAllKept) {
  Start();
  screen.Key(GetAltCode('D')).Key(KeyForChar('b'));  // DATE BROLAJ, Descriere ~b~rolaje
  screen.Do([&] {
    EXPECT_TRUE(screen.Contains("Alegere brolare"));
    EXPECT_TRUE(screen.Contains("BROLARE:"));
  });
  screen.Type("Grup_Holding.BRL").Key(kbEnter);
  screen.Do([&] { EXPECT_TRUE(screen.Contains("Grup_Holding: Date despre BROLAJ")) << screen.Text(); });
  screen.Type("Holding");
  // Alt and a digit goes to a firm's line, with 0 for the first. Tab then reaches that line's
  // check box and Space sets it, which is the flag 1 in ALFA's record below.
  screen.Key(GetAltCode('0')).Type("..\\ALFA").Key(kbTab).Key(kbSpace);
  screen.Key(GetAltCode('1')).Type("..\\BETA");
  // Alt-2 is skipped, so the third line stays blank. The file closes that gap, with DELTA's record
  // right after BETA's, while the warning still counts dialog lines and calls it row 4.
  screen.Key(GetAltCode('3')).Type("..\\DELTA");
  screen.Key(kbEnter);
  screen.Key(kbAltX);
  ui.Answer(brolaj::cmOK);  // the firms' directories are not there: a warning, and the set is written
  RunAndFinish();

  EXPECT_EQ(FileText("Grup_Holding.BRL"),
            Record("Holding", 0) + Record("..\\ALFA", 1) + Record("..\\BETA", 0) + Record("..\\DELTA", 0));
  EXPECT_EQ(Names(), (std::set<std::string>{"Grup_Holding.BRL"})) << "no shortened name, no temporary file";
  EXPECT_EQ(brolaj::CurrentSet.fileName, Here() + "Grup_Holding.BRL");
  EXPECT_EQ(brolaj::CurrentSet.name, Here() + "Grup_Holding");
  EXPECT_EQ(brolaj::CurrentSet.baseName, "Grup_Holding");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "Setul se scrie, dar:\rrandul 1 (..\\ALFA): directorul nu exista\rrandul 2 (..\\BETA): directorul nu "
            "exista\rrandul 4 (..\\DELTA): directorul nu exista");
}

TEST_F(DescribeSetTest, NewNameAndCancelCreatesOneEmptyTitleRecord) {
  Start();
  Describe("nou.brl");
  screen.Type("ignored").Key(kbEsc);
  screen.Key(kbAltX);
  RunAndFinish();
  // Cancelling drops the typed title but still leaves a file for the new name: one record with
  // length 0 and flag 0, so 78 zero bytes.
  EXPECT_EQ(FileText("nou.brl"), std::string(78, '\0'));
}

TEST_F(DescribeSetTest, ExistingSetOpensWithItsFirmsAndIsWrittenBackAsItWas) {
  // The title record carries flag 1 too, so the byte comparison at the end would also catch a
  // change to that flag.
  const std::string file = Record("Grup", 1) + Record("..\\FIRMA1", 0) + Record("..\\FIRMA2", 1);
  testing_support::WriteFile(dir / "GRUP.BRL", file);
  Start();
  Describe("grup.brl");  // another spelling reaches the same file
  screen.Do([&] {
    // Dialog rows 3 to 13 are screen rows 5 to 15; the lines start at screen column 16.
    EXPECT_EQ(screen.TextAt(16, 5, 6), " Grup ");
    EXPECT_EQ(screen.TextAt(16, 6, 11), " ..\\FIRMA1 ");
    EXPECT_EQ(screen.TextAt(16, 7, 11), " ..\\FIRMA2 ");
    EXPECT_EQ(screen.TextAt(57, 7, 13), " [X] Intrusi?");
    // The title and two firms take rows 5 to 7; the eight firm lines left must be blank, with
    // nothing carried over from elsewhere.
    for (int row = 8; row <= 15; ++row) EXPECT_EQ(screen.TextAt(16, row, 40), std::string(40, ' ')) << row;
  });
  screen.Key(kbEsc);
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_EQ(FileText("GRUP.BRL"), file);
  EXPECT_EQ(Names(), (std::set<std::string>{"GRUP.BRL"}));
}

TEST_F(DescribeSetTest, OtherExtensionIsRefused) {
  Start();
  ui.Answer(brolaj::cmOK);
  Describe("grup.txt");
  screen.Key(kbAltX);
  RunAndFinish();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Extensie obligatorie \".BRL\"...");
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
  // A refused name must not create a file, unlike a new name with the right extension.
  EXPECT_TRUE(Names().empty());
}

TEST_F(DescribeSetTest, DamagedFileIsNamedAndLeftAsItIs) {
  // One whole record and three stray bytes: 78 + 3 = 81, the size the message reports.
  const std::string damaged = Record("Grup", 0) + "xyz";
  testing_support::WriteFile(dir / "GRUP.BRL", damaged);
  Start();
  ui.Answer(brolaj::cmOK);
  Describe("GRUP.BRL");
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_EQ(FileText("GRUP.BRL"), damaged);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Fisierul de brolare " + Here() +
                                       "GRUP.BRL\rare 81 octeti, nu un multiplu de 78.\rNu a fost modificat.");
}

TEST_F(DescribeSetTest, FailedWriteKeepsTheOldFileAndSaysSoInAnErrorBox) {
  const std::string file = Record("Grup", 0) + Record("..\\FIRMA1", 0);
  testing_support::WriteFile(dir / "GRUP.BRL", file);
  // Only the rename fails, so the new contents never take the old file's place. The access-denied
  // code is the 5 in the error message.
  disk.Inject({.operation = dos::Operation::kRename, .error = dos::kAccessDenied, .pathPart = "GRUP"});
  Start();
  ui.Answer(brolaj::cmOK).Answer(brolaj::cmOK);  // the firms' directories are missing, then the error
  Describe("GRUP.BRL");
  screen.Key(GetAltCode('1')).Type("..\\FIRMA2").Key(kbEnter);
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_EQ(FileText("GRUP.BRL"), file);
  // The failed write must also leave no temporary file beside the old set.
  EXPECT_EQ(Names(), (std::set<std::string>{"GRUP.BRL"}));
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].text, "Nu pot scrie fisierul de brolare " + Here() +
                                       "GRUP.BRL (eroare DOS 5).\rFisierul vechi a ramas neschimbat.");
  EXPECT_EQ(brolaj::MessageTitle(ui.messages()[1].flags), std::string("Eroare"));
}

}  // namespace

namespace {

TEST(SetExtensionTest, EachCommandRefusesWithItsOwnMessage) {
  testing_support::ScriptedUserInterface ui;
  ui.Answer(brolaj::cmOK).Answer(brolaj::cmOK);
  // CurrentSet is global and this test has no fixture to reset it, so it is saved here and put
  // back before the first ASSERT, which could leave the test early.
  const brolaj::CurrentSetFile saved = brolaj::CurrentSet;
  brolaj::CurrentSet = brolaj::SplitSetFileName("\\x\\GRUP.txt");
  EXPECT_FALSE(brolaj::AcceptSetExtension(brolaj::kDescribeExtensionRefusal));
  EXPECT_FALSE(brolaj::AcceptSetExtension(brolaj::kBalanceExtensionRefusal));
  // The extension is matched without regard to case: ".Brl" passes and adds no message, so the
  // count stays at the two refusals.
  brolaj::CurrentSet = brolaj::SplitSetFileName("\\x\\grup.Brl");
  EXPECT_TRUE(brolaj::AcceptSetExtension(brolaj::kBalanceExtensionRefusal));
  brolaj::CurrentSet = saved;
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text, "Extensie obligatorie \".BRL\"...");
  EXPECT_EQ(ui.messages()[1].text, "Acesta nu este fisier de BROLARE...");
  EXPECT_EQ(ui.messages()[1].flags, 0x0401);
}

}  // namespace
