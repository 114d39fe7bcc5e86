// The start's access check and multi-user control on the headless screen: the password of the
// command line opens without a question, a wrong one is asked for again and three failures run
// the module restricted (about box once, the data commands greyed and refused, the tools
// working, the password in no file); the bypass file opens; "MultiUse.dat" asks the user's
// name before the password and disables F9.
#include <filesystem>

#include "data/bypass_file.h"
#include "shell_fixture.h"
#include "state/module_commands.h"
#include "ui/message_box.h"

namespace {

using namespace shell_test;

const std::string kInvalid = "\x03Parola invalid\x86...";
const std::string kRefused =
    "\x03" "Acces restr\x83ns: parola nu a fost acceptat\x86.\r\x03" "Datele firmei nu sunt accesibile.";
constexpr uint16_t cmF9 = 155;

const uint16_t kDataCommands[] = {brolaj::cmFirmData,     brolaj::cmDescribeSet,   brolaj::cmShowBalance,
                                  brolaj::cmPrintBalance, brolaj::cmBalanceLayout, brolaj::cmClassLists,
                                  brolaj::cmShowTextFile, brolaj::cmImportList,    brolaj::cmNumberFormat};
const uint16_t kToolCommands[] = {brolaj::cmAbout,        brolaj::cmSaverDelay, brolaj::cmPalette,
                                  brolaj::cmSoundSignals, brolaj::cmTapeOn,     brolaj::cmTapeOff,
                                  brolaj::cmCalculator,   brolaj::cmCalendar,   cmQuit};

class AccessStartTest : public ShellTest {
 protected:
  // The password box answered with `typed` and Enter.
  void TypePassword(const std::string& typed) { screen.UntilText("Parola de acces:").Type(typed).Key(kbEnter); }
  bool IsAboutBox(const testing_support::ShownMessage& m) const {
    return m.text.find("\x03 Modul Brolaj (B65.5) \r") != std::string::npos &&
           m.flags == (brolaj::mfInformation | brolaj::mfOKButton);
  }
  // Whether any file in the data directory holds `secret`.
  bool AnyFileHolds(const std::string& secret) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
      if (e.is_regular_file() && testing_support::ReadFile(e.path()).find(secret) != std::string::npos) return true;
    return false;
  }
};

TEST_F(AccessStartTest, TheRightPasswordAsParameterOpensWithoutAQuestion) {
  Start();
  EXPECT_FALSE(std::filesystem::exists(dir / "ScrSaver.dat"));
  EXPECT_FALSE(brolaj::RestrictedMode);
  EXPECT_TRUE(brolaj::AccessPassword.empty()) << "wiped after the check";
  for (const uint16_t command : kDataCommands) EXPECT_TRUE(app->CommandEnabled(command)) << command;
  EXPECT_TRUE(app->CommandEnabled(cmF9)) << "single-user work: nothing disabled";
  EXPECT_FALSE(brolaj::MultiUserMode);
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(std::filesystem::exists(dir / "ScrSaver.dat")) << "session settings saved at exit";
}

TEST_F(AccessStartTest, AWrongPasswordIsAskedTwiceMoreThenTheModuleRunsRestricted) {
  password = "Zq9Gresit";
  for (int i = 0; i < 4; ++i) ui.Answer(brolaj::cmOK);  // three "Parola invalidă...", the about box
  TypePassword("Xk7Tastat");
  screen.UntilText("Parola de acces:").Type("Parola").Key(kbEsc);  // cancelled: "?"
  Start();
  ASSERT_EQ(ui.messages().size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ui.messages()[i].text, kInvalid);
    EXPECT_EQ(ui.messages()[i].flags, brolaj::mfError | brolaj::mfOKButton);
  }
  EXPECT_TRUE(IsAboutBox(ui.messages()[3])) << "the about box once, after the third failure";
  EXPECT_TRUE(brolaj::RestrictedMode);
  for (const uint16_t command : kDataCommands) EXPECT_FALSE(app->CommandEnabled(command)) << command;
  for (const uint16_t command : kToolCommands) EXPECT_TRUE(app->CommandEnabled(command)) << command;

  // Greyed in the menus (dark grey, also under the highlight), and not chosen by their letters.
  const auto greyed = [&](int x, int y) { return (screen.AttrAt(x, y) & 0x0F) == 0x08; };
  screen.Wait(1).Key(GetAltCode('D')).Do([&] {
    EXPECT_TRUE(greyed(11, 2)) << "Date FIRMA";
    EXPECT_TRUE(greyed(11, 3)) << "Descriere brolaje";
    EXPECT_TRUE(greyed(11, 6)) << "Analitice pt balanta sintetica";
    EXPECT_TRUE(greyed(11, 8)) << "Display alte texte";
  });
  screen.Type("f").Key(kbEsc).Key(kbEsc);
  screen.Key(kbF10).Key(kbDown).Do([&] {  // UNELTE has no Alt letter
    EXPECT_TRUE(greyed(3, 3)) << "Format afisare numere";
    EXPECT_EQ(screen.AttrAt(3, 13), 0x70) << "Calendar stays";
  });
  screen.Key(kbEsc).Key(kbEsc);
  // Arriving anyway, every data command is refused and does nothing; a tool works.
  for (const uint16_t command : kDataCommands) {
    ui.Answer(brolaj::cmOK);
    screen.Do([&, command] { app->PutEvent(TEvent::Command(command)); }).Wait(1);
  }
  screen.Do([&] {
    EXPECT_EQ(TProgram::deskTop->Current(), nullptr) << "no dialog or window opened";
    app->PutEvent(TEvent::Command(brolaj::cmCalendar));
  });
  screen.Wait(1).Do([&] { EXPECT_NE(TProgram::deskTop->Current(), nullptr) << "the calendar window"; });
  screen.Key(kbAltX);
  RunAndFinish();
  ASSERT_EQ(ui.messages().size(), 4u + std::size(kDataCommands));
  for (size_t i = 4; i < ui.messages().size(); ++i) {
    EXPECT_EQ(ui.messages()[i].text, kRefused);
    EXPECT_EQ(ui.messages()[i].flags, brolaj::mfError | brolaj::mfOKButton);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "Firma.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Balanta.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ScrSaver.dat")) << "no session settings saved";
  EXPECT_FALSE(std::filesystem::exists(dir / "GestCure.dat"));
  EXPECT_FALSE(AnyFileHolds("Zq9Gresit"));
  EXPECT_FALSE(AnyFileHolds("Xk7Tastat"));
}

TEST_F(AccessStartTest, WithoutAPasswordAnywhereNothingOpens) {
  std::filesystem::remove(dir / "Driver.dat");
  password = "";
  for (int i = 0; i < 4; ++i) ui.Answer(brolaj::cmOK);
  for (int i = 0; i < 3; ++i) TypePassword("");  // no parameter: the box from the first try
  Start();
  EXPECT_TRUE(brolaj::RestrictedMode);
  ASSERT_EQ(ui.messages().size(), 4u);
  EXPECT_EQ(ui.messages()[2].text, kInvalid);
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(AccessStartTest, TheBypassFileOpensWithItsTextOnly) {
  std::filesystem::remove(dir / "Driver.dat");
  testing_support::WriteFile(dir / "Bypass.dat", *brolaj::BypassFileLine("Cheie=Rapida", brolaj::MinimalHashCost()));
  password = "Cheie=Rapida";
  Start();
  EXPECT_FALSE(brolaj::RestrictedMode);
  EXPECT_TRUE(ui.messages().empty());
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(AccessStartTest, AnUnlistedUserIsAskedTheNameBeforeThePasswordAndF9IsDisabled) {
  testing_support::WriteFile(dir / "MultiUse.dat", "ion pop\r\nMaria\r\n");
  password = "gresit";
  ui.Answer(brolaj::cmOK);  // "Parola invalidă..."
  screen.UntilText("MULTI ACCES CONTROL").Type("maria").Key(kbEnter);
  TypePassword(kShellPassword);
  Start();
  EXPECT_EQ(brolaj::UserName, "MARIA");
  EXPECT_TRUE(brolaj::MultiUserMode);
  EXPECT_FALSE(app->CommandEnabled(cmF9));
  EXPECT_FALSE(brolaj::RestrictedMode) << "the password typed after the wrong parameter";
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, kInvalid);
  screen.Key(kbAltX);
  RunAndFinish();
}

}  // namespace
