// The class-lists command in the running module: reached from the menu, its seven lines
// filled from "Sintetic.dat", "O~K~" saving the edited lists, Esc saving nothing, and the
// messages for a damaged file and for a failed save.
#include "balance/class_list_dialog.h"

#include "app/shell_fixture.h"
#include "balance/class_lists.h"
#include "state/module_commands.h"
#include "ui/message_box.h"

namespace {

using namespace shell_test;
using brolaj::ClassAnalyticList;
using brolaj::kInitialClassLists;

// Each test scripts keystrokes and commands through `screen`, then calls RunAndFinish and checks
// the file, the global lists and the recorded messages. ClassAnalyticList is global, so it is
// reset both before and after each test; otherwise an edit such as "401" would leak into the next
// one.
class ClassListCommandTest : public ShellTest {
 protected:
  ClassListCommandTest() { ClassAnalyticList = kInitialClassLists; }
  ~ClassListCommandTest() override { ClassAnalyticList = kInitialClassLists; }
  // Captures `command` by value because the closure may run after this function has returned.
  void Command(uint16_t command) {
    screen.Do([this, command] { app->PutEvent(TEvent::Command(command)); }).Wait(1);
  }
};

TEST_F(ClassListCommandTest, FromTheMenuEditClass4To401AndSave) {
  // Only three of the seven lines are given, so classes 4 to 7 must keep their initial lists.
  testing_support::WriteFile(dir / "Sintetic.dat", "1\r\n2\r\n3\r\n");
  Start();
  screen.Key(GetAltCode('D')).Key(KeyForChar('A'));  // DATE BROLAJ, ~A~nalitice pt balanta sintetica
  screen.Do([&] {
    EXPECT_TRUE(screen.Contains("Sintetice cu analitice obligatorii in balanta"));
    // Dialog at screen (2, 2); class i on dialog row 2i, its line from dialog column 17.
    EXPECT_EQ(screen.TextAt(4, 4, 15), " CLASA 1       ");
    EXPECT_EQ(screen.TextAt(19, 4, 6), " 1    ");
    // Class 4 is on dialog row 8, hence screen row 10. The 12 cells compared are one leading blank
    // plus the first 11 characters of the list.
    EXPECT_EQ(screen.TextAt(19, 10, 12), " " + kInitialClassLists[3].substr(0, 11));
    EXPECT_EQ(TProgram::deskTop->Current()->helpCtx, 1155);
  });
  // Typing replaces the whole line reached with Alt-4, so the result is "401" alone.
  screen.Key(GetAltCode('4')).Type("401").Key(kbEnter);
  screen.Key(kbAltX);
  RunAndFinish();
  // Saving writes all seven lines, even though the file read had three.
  EXPECT_EQ(FileText("Sintetic.dat"), "1\r\n2\r\n3\r\n401\r\n" + kInitialClassLists[4] + "\r\n" +
                                          kInitialClassLists[5] + "\r\n" + kInitialClassLists[6] + "\r\n");
  EXPECT_EQ(ClassAnalyticList[3], "401");
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ClassListCommandTest, EscSavesNothing) {
  Start();
  Command(brolaj::cmClassLists);
  screen.Type("999").Key(kbEsc);
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_FALSE(std::filesystem::exists(dir / "Sintetic.dat"));
  EXPECT_EQ(ClassAnalyticList, kInitialClassLists);
}

TEST_F(ClassListCommandTest, DamagedFileIsNamedBeforeTheDialog) {
  const struct {
    std::string bytes, message;
  } cases[] = {
      {std::string("1\r\n\0", 4), "Fisierul Sintetic.dat nu este un fisier text.\rRaman listele de pana acum."},
      {std::string(300, '1'), "In Sintetic.dat clasa 1 are peste 255 de caractere.\rS-au pastrat primele 255."},
  };
  Start();
  for (const auto& c : cases) {
    screen.Do([&] { testing_support::WriteFile(dir / "Sintetic.dat", c.bytes); });
    // The answer is registered before the command that raises the message; Esc then closes the
    // dialog that follows it.
    ui.Answer(brolaj::cmOK);
    Command(brolaj::cmClassLists);
    screen.Key(kbEsc);
  }
  screen.Key(kbAltX);
  RunAndFinish();
  ASSERT_EQ(ui.messages().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(ui.messages()[i].text, cases[i].message);
    // 0x0400 is the OK button; the low bit makes the first message an error, while the cut to 255
    // characters is only a warning.
    EXPECT_EQ(ui.messages()[i].flags, i == 0 ? 0x0401 : 0x0400);
  }
}

TEST_F(ClassListCommandTest, FailedSaveSaysSoAndKeepsTheOldFile) {
  testing_support::WriteFile(dir / "Sintetic.dat", "1\r\n");
  // Failing the rename leaves the old contents under the final name.
  disk.Inject({.operation = dos::Operation::kRename, .error = dos::kAccessDenied, .pathPart = "Sintetic"});
  Start();
  ui.Answer(brolaj::cmOK);
  Command(brolaj::cmClassLists);
  screen.Type("2").Key(kbEnter);
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_EQ(FileText("Sintetic.dat"), "1\r\n");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Nu pot scrie Sintetic.dat (eroare DOS 5).\rFisierul a ramas cel vechi.");
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
  EXPECT_EQ(ui.beeps(), 1);
}

}  // namespace
