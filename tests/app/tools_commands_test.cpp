// The calculator, the tape and the calendar in the running module: opened from their menu
// items and keys, the calculator also from inside a dialog on the desktop and in front of a
// box the application runs; its buttons (the arrow as Backspace); the tape once only, its
// operator keys taken from the dialogs except "/" in the file chooser's name line, and numbers
// double-clicked anywhere on the screen; the calendar paged with a held mouse button.
#include <memory>

#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "shell_fixture.h"
#include "state/module_commands.h"
#include "tools/calculator_dialog.h"
#include "tools/calculator_display.h"
#include "tools/calendar_view.h"
#include "tools/calendar_window.h"
#include "tools/file_chooser.h"
#include "tools/number_format.h"
#include "tools/path_input_line.h"
#include "tools/tape_view.h"

namespace {

using namespace shell_test;

// The centred calculator's display (its dialog stands at column 28, row 5) and the title
// of each button, one column into its bounds.
constexpr int32_t kDisplayX = 31, kDisplayY = 7;
TPoint Button(int i) { return {28 + 2 + 5 * (i % 4) + 1, 5 + 4 + 2 * (i / 4)}; }

class ToolsTest : public ShellTest {
 protected:
  std::string Display() { return screen.TextAt(kDisplayX, kDisplayY, 18); }
  void Quit() { screen.Key(kbAltX); }
  void ClickButton(int i) { screen.Click(Button(i).x, Button(i).y); }
  size_t Tapes() {
    size_t n = 0;
    for (TView* v : TProgram::application->SubViews()) n += dynamic_cast<brolaj::TapeView*>(v) != nullptr;
    return n;
  }
};

TEST_F(ToolsTest, F2OpensTheCalculatorWhoseButtonsWorkAndEscClosesIt) {
  Start();
  screen.Key(kbF2).Type("12+30=").Do([&] {
    EXPECT_NE(screen.TextAt(28, 5, 24).find("Calculator"), std::string::npos);
    EXPECT_EQ(Display(), std::string(15, ' ') + "42 ");
  });
  ClickButton(0);  // C
  screen.Type("123");
  ClickButton(1);  // the arrow removes the last digit
  screen.Do([&] { EXPECT_EQ(Display(), std::string(15, ' ') + "12 "); });
  ClickButton(3);  // the sign
  ClickButton(19);  // +
  ClickButton(16);  // 0
  screen.Type("5").Key(kbEnter).Do([&] { EXPECT_EQ(Display(), std::string(15, ' ') + "-7 "); });
  screen.Key(kbEsc).Do([&] { EXPECT_FALSE(screen.Contains("Calculator")); });
  Quit();
  RunAndFinish();
  EXPECT_EQ(brolaj::CalcNumber, "7");
}

TEST_F(ToolsTest, MenuItemsOpenTheCalculatorAndTheCalendar) {
  Start();
  screen.Key(kbF10).Key(kbEnter).Type("c").Do([&] { EXPECT_TRUE(screen.Contains("Calculator")); });
  screen.Key(kbEsc).Key(kbF10).Key(kbEnter).Type("a").Key(kbF10).Key(kbEnter).Type("a").Do([&] {
    size_t calendars = 0;
    for (TView* v : TProgram::deskTop->SubViews()) calendars += dynamic_cast<brolaj::CalendarWindow*>(v) != nullptr;
    EXPECT_EQ(calendars, 2u);  // each command opens another
    EXPECT_EQ(TProgram::deskTop->Current()->helpCtx, brolaj::hcCalendar);
    EXPECT_TRUE(screen.Contains("Martie    2024"));
  });
  Quit();
  RunAndFinish();
}

TEST_F(ToolsTest, CalculatorOpensInsideADialogAndInFrontOfABoxOfTheApplication) {
  Start();
  TDialog dialog(TRect(10, 3, 70, 20), "Firma");
  dialog.helpCtx = 1187;
  screen.Key(kbF2).Do([&] {
    EXPECT_NE(dynamic_cast<brolaj::CalculatorDialog*>(TProgram::application->TopView()), nullptr);
    EXPECT_EQ(TProgram::application->TopView()->owner, TProgram::deskTop);
  });
  screen.Type("6*7=").Do([&] { EXPECT_EQ(Display(), std::string(15, ' ') + "42 "); }).Key(kbEsc);
  screen.Do([&] { EXPECT_EQ(TProgram::application->TopView(), &dialog); }).Key(kbEsc);
  EXPECT_EQ(TProgram::deskTop->ExecView(&dialog), cmCancel);
  EXPECT_EQ(brolaj::CalcNumber, "42");

  TDialog box(TRect(20, 8, 60, 16), "Informatie");
  box.helpCtx = 1001;
  screen.Key(kbF2).Do([&] { EXPECT_EQ(TProgram::application->TopView()->owner, TProgram::application); });
  screen.Key(kbEsc).Key(kbEsc);
  EXPECT_EQ(TProgram::application->ExecView(&box), cmCancel);
  Quit();
  RunAndFinish();
}

TEST_F(ToolsTest, F7OpensOneTapeThatPicksNumbersOffTheScreenAndF8ClosesIt) {
  Start();
  screen.Key(kbF8).Key(kbF7).Key(kbF7).Do([&] { EXPECT_EQ(Tapes(), 1u); });
  // The period indicator's "Mar.1998" double-clicked on its first 9: with thousands
  // delimiters the dot is skipped and the letters end the number.
  screen.Wait(1).Do([&] { brolaj::ThousandsDelimiters = true; });
  screen.Click(35, 23).Click(35, 23).Do([&] {
    brolaj::ThousandsDelimiters = false;
    ASSERT_EQ(brolaj::Tape()->Entries().size(), 1u);
    EXPECT_EQ(screen.TextAt(0, 12, 18), "           1998.00");
  });
  screen.Key(kbF8).Do([&] {
    EXPECT_EQ(Tapes(), 0u);
    EXPECT_EQ(brolaj::Tape(), nullptr);
  });
  screen.Key(kbF8).Key(kbF7).Do([&] { EXPECT_TRUE(brolaj::Tape()->Entries().empty()); });
  Quit();
  RunAndFinish();
}

TEST_F(ToolsTest, OpenTapeTakesOperatorKeysFromDialogsExceptInLinesForPaths) {
  Start();
  brolaj::OpenTape();
  TDialog dialog(TRect(20, 3, 70, 12), "Fisier");
  dialog.helpCtx = 1039;
  auto* line = dialog.Insert(std::make_unique<TInputLine>(TRect(2, 2, 40, 3), 79));
  auto* path = dialog.Insert(std::make_unique<TInputLine>(TRect(2, 4, 40, 5), 79));
  path->options |= brolaj::ofPathLine;
  auto* firm = dialog.Insert(std::make_unique<brolaj::PathInputLine>(TRect(2, 6, 40, 7), 75));
  dialog.SelectNext(false);
  screen.Type("1+2-3*4/5").Do([&] {
    EXPECT_EQ(line->Text(), "12345");
    EXPECT_EQ(brolaj::TapeOperator, '/');
  });
  screen.Key(kbTab).Type("a/b*c+d-e").Do([&] {
    EXPECT_EQ(path->Text(), "a/b*c+d-e");
    EXPECT_EQ(brolaj::TapeOperator, '/');
  });
  // The module's lines for paths (the set's firms, the import list) are such lines.
  screen.Key(kbTab).Type("..\\F-1+2*").Do([&] {
    EXPECT_EQ(firm->Text(), "..\\F-1+2*");
    EXPECT_EQ(brolaj::TapeOperator, '/');
  });
  screen.Key(kbEsc);
  EXPECT_EQ(TProgram::deskTop->ExecView(&dialog), cmCancel);

  // The file chooser's name line keeps them all: "/" between directories, "*" of a pattern.
  brolaj::FileChooser chooser("*.SAV", "Alege", "~N~ume", brolaj::kFileChooserOptions, brolaj::kFileHistoryId);
  screen.Type("/tmp/a+b-c*.txt").Do([&] { EXPECT_EQ(chooser.FileNameLine->Text(), "/tmp/a+b-c*.txt"); }).Key(kbEsc);
  EXPECT_EQ(TProgram::deskTop->ExecView(&chooser), cmCancel);
  Quit();
  RunAndFinish();
}

TEST_F(ToolsTest, CalendarArrowsPageAndAHeldButtonRepeats) {
  Start();
  screen.Key(kbF10).Key(kbEnter).Type("a");
  // The view's row 0 is screen row 3 from column 2: the up arrow at 17, the down arrow at 20.
  screen.Click(17, 3).Do([&] { EXPECT_EQ(screen.TextAt(2, 3, 14), "Aprilie   2024"); });
  screen.Click(20, 3).Do([&] { EXPECT_EQ(screen.TextAt(2, 3, 14), "Martie    2024"); });
  screen.Click(10, 3).Do([&] { EXPECT_EQ(screen.TextAt(2, 3, 14), "Martie    2024"); });
  screen.Mouse(20, 3, term::kMouseLeft).Until(
      [&] { return screen.TextAt(2, 3, 14) == "Decembrie 2023"; }, "the held button pages back");
  screen.Mouse(20, 3, 0).Ticks(20).Do([&] { EXPECT_EQ(screen.TextAt(2, 3, 14), "Decembrie 2023"); });
  Quit();
  RunAndFinish();
}

}  // namespace
