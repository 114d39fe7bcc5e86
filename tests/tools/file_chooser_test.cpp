// The file chooser on an 80 x 25 headless screen, in a fresh directory: the name it gives
// for what is typed, the input line following the list, directory and pattern changes, the
// three refusals, the information pane, long names and the incremental search.
#include "tools/file_chooser.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "memory_runs_out.h"
#include "platform/dos/current_directory.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "platform/tv/history_list.h"
#include "platform/tv/input_line.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "tools/file_list.h"
#include "ui/message_box.h"

namespace {

using brolaj::FileChooser;

// The dialog is centred: its column 0 is screen column 15, its row 0 screen row 2.
constexpr int32_t kLeft = 15;
constexpr int32_t kTop = 2;
// Alt+N, the input line's hot key "~N~ume"; Ctrl+Y clears the line.
constexpr uint16_t kbAltN = 0x3100;
constexpr uint16_t kbCtrlY = 0x0019;

// Gives a test its own current directory, a scripted user and an application on a headless screen.
// Keys, clicks and Do steps are queued first and play in order once a dialog runs, so checks on
// the open dialog sit in Do steps ahead of the call that runs it.
class FileChooserTest : public ::testing::Test {
 protected:
  FileChooserTest() : cd(dir.path()), screen(80, 25), app(screen) {
    app.Init();
    // The history outlives a chooser, so it is emptied here and again in the destructor; otherwise
    // a name accepted in one test could turn up in another's count.
    tv::ClearHistory();
    // The name comes without a closing backslash; with one added, a test can append a file name
    // directly and compare with Directory, which ends in one too.
    dos::GetCurrentDirectory(here);
    here += '\\';
  }
  ~FileChooserTest() override { tv::ClearHistory(); }

  void Touch(const std::string& name, const std::string& bytes = "") { testing_support::WriteFile(dir / name, bytes); }
  void MakeDir(const std::string& name) { std::filesystem::create_directories(dir / name); }
  void SetModified(const std::string& name, std::tm local) {
    // -1 leaves it to mktime to find out whether summer time applied on that date, so the hour
    // given is the local hour.
    local.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / name).c_str(), times, 0), 0);
  }
  std::unique_ptr<FileChooser> Make(const std::string& wildCard) {
    return std::make_unique<FileChooser>(wildCard, "Alege", "~N~ume", brolaj::kFileChooserOptions,
                                         brolaj::kFileHistoryId);
  }
  // Returns once a queued step has closed the dialog, so a script must end in a key that does so.
  // The Do steps refer to the chooser, which must live until then.
  uint16_t Run(FileChooser& chooser) { return tv::TProgram::deskTop->ExecView(&chooser); }
  // The texts of the list's entries, in order.
  static std::vector<std::string> Listed(const FileChooser& chooser) { return chooser.Files->List(); }
  // Row `y` of the dialog, columns 1 to 47 (inside the frame).
  std::string Row(int32_t y) { return screen.TextAt(kLeft + 1, kTop + y, 47); }

  // Declaration order matters: the directory must exist before cd enters it, and on destruction,
  // in reverse, cd leaves it before it is deleted. The screen likewise outlives the application
  // drawn on it.
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
  term::HeadlessBackEnd screen;
  tv::TApplication app;
  std::string here;  // the directory as a DOS name, with its backslash
};

TEST_F(FileChooserTest, LayoutListAndPane) {
  Touch("Alfa.BRL", "abc");
  Touch("beta.brl");
  Touch("Altul.txt");
  MakeDir("Sub");
  // tm_mon counts from 0 and tm_year from 1900, so 2 and 98 mean March 1998; 13:05 must come out
  // as 1:05pm.
  SetModified("Alfa.BRL", std::tm{.tm_min = 5, .tm_hour = 13, .tm_mday = 15, .tm_mon = 2, .tm_year = 98});
  auto chooser = Make("*.BRL");
  EXPECT_EQ(chooser->helpCtx, 1039);
  // These bounds count from the desktop, which starts one row down the screen, hence 1 here
  // against 2 in kTop. The size is 64 - 15 = 49 columns by 21 - 1 = 20 rows.
  EXPECT_EQ(chooser->GetBounds(), tv::TRect(15, 1, 64, 21));
  EXPECT_EQ(chooser->Directory, here);
  screen.Do([&] {
    EXPECT_EQ(screen.TextAt(kLeft, kTop, 49), "╔═[■]════════════════ Alege ════════════════════╗");
    EXPECT_EQ(Row(2), "  Nume                                         ");
    EXPECT_EQ(Row(3), "   *.BRL                      ▐↓▌     OK    ▄  ");
    EXPECT_EQ(Row(5), "  Fisiere existente                            ");
    // The pattern ignores case, so beta.brl is listed and Altul.txt is not. Files come first, then
    // directories, with the parent last.
    EXPECT_EQ(Row(6), "   Alfa.BRL      │                  Cancel  ▄  ");
    EXPECT_EQ(Row(7), "   beta.brl      │                  ▀▀▀▀▀▀▀▀▀  ");
    EXPECT_EQ(Row(8), "   Sub\\          │                             ");
    EXPECT_EQ(Row(9), "   ..\\           │                   Help   ▄  ");
    EXPECT_EQ(Row(15), "                                               ");
    EXPECT_EQ(Row(16), "                                               ");
    // The pane already describes the list's first entry while the focus is still on the input
    // line; 3 is the length of "abc".
    EXPECT_EQ(Row(18), " Alfa         3         Mar 15, 1998   1:05pm  ");
    EXPECT_EQ(chooser->Current(), chooser->FileNameLine);
  });
  screen.Key(tv::kbEsc);
  EXPECT_EQ(Run(*chooser), tv::cmCancel);
}

TEST_F(FileChooserTest, TheInputLineFollowsTheListAndADirectoryOpensInsteadOfClosing) {
  Touch("Alfa.BRL");
  MakeDir("Sub");
  Touch("Sub/Gama.BRL");
  Touch("Sub/Delta.txt");
  auto chooser = Make("*.BRL");
  // Tab goes from the line to the list and Down from Alfa.BRL to Sub, whose name appears joined to
  // the current pattern.
  screen.Key(tv::kbTab).Key(tv::kbDown).Do([&] {
    EXPECT_EQ(chooser->FileNameLine->Text(), "Sub\\*.BRL");
    // The pane shows the directory's hint over two rows and its file line.
    EXPECT_EQ(Row(16), "...apasă ENTER dacă doresti să alegi un fisier ");
    EXPECT_EQ(Row(17), "din acest director ...                         ");
    EXPECT_EQ(Row(18).substr(0, 24), " Sub          Director  ");
  });
  screen.Key(tv::kbEnter).Do([&] {
    EXPECT_EQ(chooser->Directory, here + "Sub\\");
    EXPECT_EQ(chooser->WildCard, "*.BRL");
    // The pattern survives the change of directory, which keeps Delta.txt out.
    EXPECT_EQ(Listed(*chooser), (std::vector<std::string>{"Gama.BRL", "..\\"}));
    EXPECT_EQ(chooser->Current(), chooser->Files);
    EXPECT_EQ(chooser->FileNameLine->Text(), "Gama.BRL");
  });
  screen.Key(tv::kbDown).Key(tv::kbEnter).Do([&] {  // ".." goes back up
    EXPECT_EQ(chooser->Directory, here);
    EXPECT_EQ(Listed(*chooser), (std::vector<std::string>{"Alfa.BRL", "Sub\\", "..\\"}));
  });
  screen.Key(tv::kbEnter);  // Alfa.BRL, focused first
  EXPECT_EQ(Run(*chooser), brolaj::cmFileOpen);
  EXPECT_EQ(chooser->GetFileName(), here + "Alfa.BRL");
}

TEST_F(FileChooserTest, TypedPathsAndPatternsChangeDirectoryAndPattern) {
  MakeDir("Sub");
  Touch("Sub/Gama.txt");
  Touch("Sub/Gama.BRL");
  Touch("PALETA.SAV");
  Touch("PALMIER.SAV");
  Touch("Alta.SAV");
  auto chooser = Make("*.SAV");
  // A full path ending in a pattern.
  screen.Key(kbCtrlY).Type(here + "Sub\\*.TXT").Key(tv::kbEnter).Do([&] {
    EXPECT_EQ(chooser->Directory, here + "Sub\\");
    EXPECT_EQ(chooser->WildCard, "*.TXT");
    EXPECT_EQ(Listed(*chooser), (std::vector<std::string>{"Gama.txt", "..\\"}));
  });
  // A directory without a pattern keeps the pattern; slashes separate too.
  screen.Key(kbAltN).Key(kbCtrlY).Type(here.substr(0, here.size() - 1)).Key(tv::kbEnter).Do([&] {
    EXPECT_EQ(chooser->Directory, here);
    EXPECT_EQ(chooser->WildCard, "*.TXT");
  });
  // PAL* has no extension and borrows .TXT from the pattern in force. Since the result still holds
  // a wildcard, it becomes the new pattern and the dialog stays open.
  screen.Key(kbAltN).Key(kbCtrlY).Type("PAL*").Key(tv::kbEnter).Do([&] {
    EXPECT_EQ(chooser->WildCard, "PAL*.TXT");
  });
  screen.Key(kbAltN).Key(kbCtrlY).Type("/Nu/Exista/*.SAV").Key(tv::kbEnter);
  // Queued right away, not as a step: the box takes it later, when Run reaches the refused path.
  ui.Answer(brolaj::cmOK);
  screen.Do([&] {
    // A failed ASSERT leaves just this lambda, so the Esc queued below still closes the dialog.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Director sau disc invalid...");
    EXPECT_EQ(ui.messages()[0].flags, 0x0401);
    EXPECT_EQ(chooser->Current(), chooser->FileNameLine);
    EXPECT_EQ(chooser->Directory, here);  // unchanged
  });
  screen.Key(tv::kbEsc);
  EXPECT_EQ(Run(*chooser), tv::cmCancel);
}

TEST_F(FileChooserTest, APatternTypedWithFileInitKeepsTheFocusOnTheLine) {
  MakeDir("Sub");
  auto chooser = Make("*.BRL");
  chooser->FileNameLine->SetText("Sub\\*.TXT");
  // Valid does more than check: a pattern makes it change directory, and the false result keeps
  // the dialog open.
  EXPECT_FALSE(chooser->Valid(brolaj::cmFileInit));
  EXPECT_EQ(chooser->Directory, here + "Sub\\");
  EXPECT_EQ(chooser->Current(), chooser->FileNameLine);
  // Sub is empty, so there is no file to choose, yet these three commands pass.
  EXPECT_TRUE(chooser->Valid(tv::cmCancel));
  EXPECT_TRUE(chooser->Valid(brolaj::cmFileClear));
  EXPECT_TRUE(chooser->Valid(tv::cmValid));
}

TEST_F(FileChooserTest, GetFileNameCompletesWhatWasTyped) {
  MakeDir("Sub");
  auto chooser = Make("*.SAV");
  // Searching from size - 2 skips the closing backslash. With here as "\tmp\t1\" the search starts
  // at index 6 and finds the backslash at 4, so parent is "\tmp\" and here.substr(parent.size())
  // is "t1\".
  const std::string parent = here.substr(0, here.rfind('\\', here.size() - 2) + 1);
  const auto Slashed = [](std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
  };
  // Missing parts are filled in from the directory and the pattern: "PALETA" gains .SAV, ".BAK"
  // gains the star, and an empty line gives the whole pattern. "Sub" gets no extension because a
  // directory of that name exists. Outer blanks and the drive letter are dropped, and slashes
  // become backslashes.
  const struct {
    std::string typed;
    std::string name;
  } cases[] = {
      {"PALETA", here + "PALETA.SAV"},
      {"  PALETA  ", here + "PALETA.SAV"},
      {"PAL*", here + "PAL*.SAV"},
      {"PAL?", here + "PAL?.SAV"},
      {"Paleta.Veche", here + "Paleta.Veche"},
      {".BAK", here + "*.BAK"},
      {"", here + "*.SAV"},
      {"Sub", here + "Sub"},
      {"Sub\\", here + "Sub\\*.SAV"},
      {"Sub/x", here + "Sub\\x.SAV"},
      {"..\\" + here.substr(parent.size()) + "X", here + "X.SAV"},
      {here + "X", here + "X.SAV"},
      {Slashed(here) + "X.dat", here + "X.dat"},
      {"C:" + here + "X", here + "X.SAV"},
      {"*.BRL", here + "*.BRL"},
      {"\\", "\\*.SAV"},
  };
  // One chooser serves all the rows, which works because GetFileName computes a name without
  // moving: rows after "Sub\" still start from here.
  for (const auto& c : cases) {
    chooser->FileNameLine->SetText(c.typed);
    EXPECT_EQ(chooser->GetFileName(), c.name) << c.typed;
  }
  // Wildcards in the pattern's extension are left out when a name is completed: ".*" leaves
  // nothing, and ".S?V" below leaves ".SV".
  auto everything = Make("*.*");
  everything->FileNameLine->SetText("PALETA");
  EXPECT_EQ(everything->GetFileName(), here + "PALETA");  // no dot left behind
  auto questions = Make("*.S?V");
  questions->FileNameLine->SetText("PALETA");
  EXPECT_EQ(questions->GetFileName(), here + "PALETA.SV");
}

TEST_F(FileChooserTest, PaletaWithThePaletteMaskIsTheFileInTheDirectory) {
  Touch("PALETA.SAV");
  screen.Key(kbCtrlY).Type("PALETA").Key(tv::kbEnter);
  EXPECT_EQ(brolaj::ChooseFile("*.SAV", "Paleta", "~N~ume paleta"), here + "PALETA.SAV");
  // The history keeps the text as typed, not the completed path. The count of 1 relies on the
  // fixture having cleared the list.
  EXPECT_EQ(tv::HistoryCount(100), 1);
  EXPECT_EQ(tv::HistoryStr(100, 0), "PALETA");
}

TEST_F(FileChooserTest, InvalidFileNamesAreRefusedWithAMessage) {
  // Two answers for two refusals in one run: a refused name leaves the dialog open with the focus
  // on the line, so Ctrl+Y and the next name need no Alt+N.
  ui.Answer(brolaj::cmOK).Answer(brolaj::cmOK);
  screen.Key(kbCtrlY).Type("Set nou").Key(tv::kbEnter);
  screen.Key(kbCtrlY).Type("Set+nou").Key(tv::kbEnter);
  screen.Key(tv::kbEsc);
  EXPECT_EQ(brolaj::ChooseFile("*.BRL", "Alege", "~N~ume"), std::nullopt);
  ASSERT_EQ(ui.messages().size(), 2u);
  for (const auto& message : ui.messages()) {
    EXPECT_EQ(message.text, "Nume fisier invalid...");
    EXPECT_EQ(message.flags, 0x0401);
  }
}

TEST_F(FileChooserTest, TheRootOfTheFileSystemHasNoParent) {
  auto chooser = Make("*.*");
  chooser->FileNameLine->SetText("/");
  // A directory is opened, not accepted, hence false. This is the machine's real root, so the test
  // checks nothing about its entries but the missing parent.
  EXPECT_FALSE(chooser->Valid(brolaj::cmFileOpen));
  EXPECT_EQ(chooser->Directory, "\\");
  // Stops here on an empty list, since calling back() on an empty vector is undefined.
  ASSERT_FALSE(Listed(*chooser).empty());
  EXPECT_NE(Listed(*chooser).back(), "..\\");
}

TEST_F(FileChooserTest, DoubleClickAcceptsTheEntry) {
  Touch("Alfa.BRL");
  Touch("Beta.BRL");
  // Beta.BRL: the list's second row, screen row kTop + 7.
  screen.Click(kLeft + 6, kTop + 7).Click(kLeft + 6, kTop + 7);
  // The list starts at dialog row 6 with Alfa.BRL, so row 7 is Beta.BRL. No key is queued: the
  // double click itself must close the dialog.
  EXPECT_EQ(brolaj::ChooseFile("*.BRL", "Alege", "~N~ume"), here + "Beta.BRL");
}

TEST_F(FileChooserTest, IncrementalSearchUpperCaseFirstLetterLooksAmongDirectories) {
  Touch("Alfa.BRL");
  Touch("sold.BRL");
  Touch("Stoc.BRL");
  MakeDir("Sub");
  auto chooser = Make("*.BRL");
  // A small first letter searches the files and matches either case, so "s" finds Stoc.BRL; the
  // "o" typed next extends the search to "so" and moves to sold.BRL.
  screen.Key(tv::kbTab).Type("s").Do([&] { EXPECT_EQ(chooser->FileNameLine->Text(), "Stoc.BRL"); });
  screen.Type("o").Do([&] { EXPECT_EQ(chooser->FileNameLine->Text(), "sold.BRL"); });
  // Ctrl+PgUp goes back to the top and ends the search, so "S" counts as a first letter again and
  // not as the third after "so".
  screen.Key(tv::kbCtrlPgUp).Type("S").Do([&] { EXPECT_EQ(chooser->FileNameLine->Text(), "Sub\\*.BRL"); });
  screen.Key(tv::kbEsc);
  Run(*chooser);
}

TEST_F(FileChooserTest, LongNamesAreCutWithAMarkButWholeInTheInputLine) {
  const std::string name = "Consolidare_grup_holding_" + std::string(200, 'x') + ".BRL";
  Touch(name);
  // With its backslash the name takes 251 characters and with "*.BRL" 256: the first must fit the
  // input line and the second must not. A shorter name would miss this case.
  const std::string directory(250, 'D');
  MakeDir(directory);
  auto chooser = Make("*.BRL");
  screen.Do([&] {
    // The list shows 13 characters and the mark, the pane below 11 and the mark.
    EXPECT_EQ(Row(6), "   Consolidare_g►│                  Cancel  ▄  ");
    EXPECT_EQ(Row(7), "   DDDDDDDDDDDDD►│                  ▀▀▀▀▀▀▀▀▀  ");
    // Compares just the start, because the row goes on with the file's time, which is the moment
    // of the test run.
    EXPECT_TRUE(Row(18).starts_with(" Consolidare► 0 ")) << Row(18);
  });
  // Down and Up leave the first entry and return to it, so that the list writes its name into the
  // line in place of the pattern.
  screen.Key(tv::kbTab).Key(tv::kbDown).Key(tv::kbUp).Do([&] { EXPECT_EQ(chooser->FileNameLine->Text(), name); });
  // The directory and the pattern do not fit the line together: the directory alone opens.
  screen.Key(tv::kbDown).Do([&] { EXPECT_EQ(chooser->FileNameLine->Text(), directory + "\\"); });
  screen.Key(tv::kbEnter).Do([&] {
    EXPECT_EQ(chooser->Directory, here + directory + "\\");
    EXPECT_EQ(chooser->WildCard, "*.BRL");
  });
  screen.Key(tv::kbEsc);
  Run(*chooser);
}

TEST_F(FileChooserTest, ThePaneSaysHowManyNamesWereLeftOut) {
  Touch("Bun.BRL");
  Touch("ș1.BRL");
  Touch("bad\xFF.brl");
  auto chooser = Make("*.BRL");
  // The byte FF never occurs in valid UTF-8, and the other name left out starts with a letter the
  // chooser cannot show. Bun.BRL is listed and not counted, so 3 files give 2.
  screen.Do([&] { EXPECT_EQ(Row(15), "2 nume nu se pot afisa si lipsesc din lista    "); });
  screen.Key(tv::kbEsc);
  Run(*chooser);
}

TEST_F(FileChooserTest, WhenMemoryRunsOutTheListShowsWhatWasRead) {
  for (const char* name : {"a.BRL", "b.BRL", "c.BRL"}) Touch(name);
  MemoryRunsOut out("b.BRL");
  // Installed after the files are made. It is declared after out and before the chooser, so it
  // goes away before the file system it refers to.
  dos::ScopedFileSystem use(out);
  // Needed before Make, because the constructor reads the directory and shows the box itself; this
  // dialog is never run.
  ui.Answer(brolaj::cmOK);
  auto chooser = Make("*.BRL");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Prea multe fisiere...");
  EXPECT_EQ(ui.messages()[0].flags, 0x0400);
  // What was read before the failure stays, and the parent entry is still added, so the user can
  // move elsewhere.
  EXPECT_EQ(Listed(*chooser), (std::vector<std::string>{"a.BRL", "..\\"}));
}

TEST_F(FileChooserTest, WithoutLoadingTheDirectoryTheListIsEmpty) {
  Touch("Alfa.BRL");
  FileChooser chooser("*.BRL", "Alege", "~N~ume", brolaj::fdNoLoadDir, 100);
  EXPECT_TRUE(Listed(chooser).empty());
  EXPECT_EQ(chooser.Directory, "");
  chooser.FileNameLine->SetText("Alfa");
  // Directory is empty here, so the name is completed from the process's current directory, which
  // the fixture's cd has set to here.
  EXPECT_EQ(chooser.GetFileName(), here + "Alfa.BRL");  // from the current directory
}

TEST_F(FileChooserTest, NoDesktopNoChooser) {
  tv::TDesktop* desktop = tv::TProgram::deskTop;
  // deskTop is shared by the whole program and must be put back before the fixture is torn down.
  // The check is an EXPECT, so a failure does not skip the line that restores it.
  tv::TProgram::deskTop = nullptr;
  EXPECT_EQ(brolaj::ChooseFile("*.BRL", "Alege", "~N~ume"), std::nullopt);
  tv::TProgram::deskTop = desktop;
}

}  // namespace
