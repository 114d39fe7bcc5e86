// The print dialog in the running module: its controls and preview, the record it shows and
// stores in PrintOptions for the next print (page numbers beyond 255, copies kept to a byte),
// Esc printing nothing; the print run behind it with its progress window, where Esc asks
// "Intrerup listarea ?"; and a station without a printer, whose question is answered with
// keys in the real message box.
#include "print/print_dialog.h"

#include "app/shell_fixture.h"
#include "print/print_run.h"
#include "support/recording_printer.h"
#include "ui/dialog_user_interface.h"
#include "ui/message_box.h"

namespace {

using namespace shell_test;
using brolaj::PrintOptions;
using brolaj::PrintOptionsRecord;

const std::string kReset = "\x1B\x40\r\n";
const std::string kFile = "\x1B\x32\x0F" "BALANTA\r\na2\x0C\r\nb1\x0C\r\nc1\r\n";  // three pages

class PrintDialogTest : public ShellTest {
 protected:
  PrintDialogTest() {
    testing_support::WriteFile(dir / "lista.txt", kFile);
    PrintOptions = {};
  }
  ~PrintDialogTest() override { PrintOptions = {}; }

  // The module prints "lista.txt" when the script comes here.
  void PrintList() {
    screen.Do([] { brolaj::PrintListFile("lista.txt"); });
  }
  brolaj::PrintDialog* Dialog() { return dynamic_cast<brolaj::PrintDialog*>(TProgram::deskTop->Current()); }
  void Quit() {
    screen.Wait(1).Key(kbAltX);
    RunAndFinish();
  }

  testing_support::RecordingPrinter printer;
};

TEST_F(PrintDialogTest, ShowsTheOptionsBesideAPreviewAndEscPrintsNothing) {
  Start();
  PrintList();
  screen.Do([&] {
    ASSERT_NE(Dialog(), nullptr) << screen.Text();
    EXPECT_EQ(Dialog()->helpCtx, brolaj::hcPrintDialog);
    EXPECT_EQ(Dialog()->GetBounds(), TRect(0, 0, 79, 22));
    EXPECT_EQ(Dialog()->Options(), PrintOptionsRecord{}) << "the start values";
    // Dialog (x, y) stands at screen (x, y + 1).
    EXPECT_NE(screen.Row(1).find("Print:lista.txt"), std::string::npos) << screen.Row(1);
    EXPECT_EQ(screen.TextAt(0, 2, 20), "▐  Printez:       ▐ ");
    EXPECT_EQ(screen.TextAt(0, 3, 17), "▐  (•) Tot       ");
    EXPECT_EQ(screen.TextAt(0, 4, 17), "▐  ( ) Partial   ");
    EXPECT_EQ(screen.TextAt(0, 5, 17), "▐ de la pag  1   ");
    EXPECT_EQ(screen.TextAt(0, 6, 17), "▐    la pag  255 ");
    EXPECT_EQ(screen.TextAt(0, 8, 17), "▐ Exemplare  1   ");
    EXPECT_EQ(screen.TextAt(0, 10, 16), "▐ Care pagini ? ");
    EXPECT_EQ(screen.TextAt(0, 11, 17), "▐  (•) Ambele    ");
    EXPECT_EQ(screen.TextAt(0, 13, 17), "▐  ( ) Pare      ");
    EXPECT_EQ(screen.TextAt(0, 15, 18), "▐ Pozitie în pag. ");
    EXPECT_EQ(screen.TextAt(0, 16, 18), "▐ [ ] Centrat     ");
    EXPECT_NE(screen.Row(18).find("OK"), std::string::npos);
    EXPECT_NE(screen.Row(20).find("Cancel"), std::string::npos);
    // The preview: the file without its printer codes.
    EXPECT_EQ(screen.TextAt(18, 2, 10), "▐ BALANTA ");
    EXPECT_EQ(screen.TextAt(18, 3, 5), "▐ a2 ");
    EXPECT_EQ(screen.TextAt(18, 21, 1), "▐");
  });
  screen.Key(kbEsc);
  Quit();
  EXPECT_EQ(PrintOptions, PrintOptionsRecord{});
  EXPECT_TRUE(printer.record.openedFor.empty()) << "no port opened";
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PrintDialogTest, OkStoresTheChoiceForTheRunAndTheNextPrint) {
  Start();
  PrintList();
  screen.Key(GetAltCode('P')).Key(kbDown);                 // Partial
  screen.Key(GetAltCode('D')).Type("2");
  screen.Key(GetAltCode('L')).Type("300");                 // beyond 255
  screen.Key(GetAltCode('E')).Type("2");
  screen.Key(GetAltCode('C')).Key(kbDown).Key(kbDown);     // Pare
  screen.Key(GetAltCode('A'));                             // Centrat
  screen.Do([&] {
    const PrintOptionsRecord shown = Dialog()->Options();
    EXPECT_EQ(shown.Range, brolaj::prPartial);
    EXPECT_EQ(shown.FromPage, 2);
    EXPECT_EQ(shown.ToPage, 300);
    EXPECT_EQ(shown.Copies, 2);
    EXPECT_EQ(shown.WhichPages, brolaj::wpEven);
    EXPECT_EQ(shown.Centred, 1);
  });
  screen.Key(kbEnter).Wait(1);  // the progress window finds no key
  screen.Do([&] {
    EXPECT_EQ(Dialog(), nullptr);
    const PrintOptionsRecord stored{brolaj::prPartial, 2, 300, 2, brolaj::wpEven, 1};
    EXPECT_EQ(PrintOptions, stored);
  });
  // The next print starts from the stored choice.
  PrintList();
  screen.Do([&] {
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Options(), PrintOptions);
    EXPECT_EQ(screen.TextAt(0, 6, 17), "▐    la pag  300 ");
  });
  screen.Key(kbEsc);
  Quit();
  // Pages 2 to 300, the even ones, twice: page 2, then the closing form feed after page 3.
  // Centred on the condensed line of 100 by the top line, here the last line "c1" (no table
  // has a top-left corner): (100 - 2) / 2 = 49 spaces.
  const std::string indent(49, ' ');
  const std::string copy = indent + "b1\x0C\r\n" + indent + "\x0C\r\n";
  EXPECT_EQ(printer.record.bytes, kReset + copy + copy);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PrintDialogTest, AFileThatCannotBeShownIsNotPrinted) {
  ui.Answer(brolaj::cmOK);
  Start();
  screen.Do([] { brolaj::PrintListFile("lipsa.txt"); }).Wait(1);
  screen.Do([&] {
    EXPECT_EQ(Dialog(), nullptr);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Nu pot deschide fisierul lipsa.txt.");
  });
  Quit();
  EXPECT_TRUE(printer.record.openedFor.empty());
}

TEST_F(PrintDialogTest, ANumberOutOfRangeKeepsTheDialog) {
  ui.Answer(brolaj::cmOK);
  Start();
  PrintList();
  screen.Key(GetAltCode('E')).Type("256").Key(kbEnter);
  screen.Do([&] {
    ASSERT_NE(Dialog(), nullptr) << "refused";
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Numarul trebuie sa fie intre 0 si 255.");
  });
  screen.Key(kbEsc);
  Quit();
  EXPECT_TRUE(printer.record.bytes.empty());
}

TEST_F(PrintDialogTest, EscWhilePrintingAsksWhetherToStop) {
  Start();
  // Da: the run ends with the page in hand closed by its form feed, and the printer reset.
  ui.Answer(brolaj::cmYes);
  PrintList();
  screen.Key(kbEnter).Type("xx").Key(kbEsc).Wait(1);  // the third line's step finds Esc
  screen.Do([&] {
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "\x03Intrerup listarea ?");
    EXPECT_EQ(ui.messages()[0].flags, 0x0300);
    EXPECT_EQ(printer.record.bytes, kReset + "\x1B\x32\x0F" "BALANTA\r\na2\x0C\r\n\x0C\r\n");
    EXPECT_EQ(printer.record.resets, (std::vector<size_t>{printer.record.bytes.size()}));
    EXPECT_EQ(printer.record.jobsEnded, 1);
    EXPECT_FALSE(screen.Contains("Exemplar 1-lista.txt")) << "the progress window is gone";
  });
  // Nu: the run goes on.
  ui.Answer(brolaj::cmNo);
  PrintList();
  screen.Key(kbEnter).Key(kbEsc).Wait(1);
  Quit();
  EXPECT_EQ(ui.messages().size(), 2u);
  const std::string all = kReset + "\x1B\x32\x0F" "BALANTA\r\na2\x0C\r\nb1\x0C\r\nc1\r\n\x0C\r\n";
  EXPECT_EQ(printer.record.bytes.substr(printer.record.bytes.size() - all.size()), all);
  EXPECT_EQ(printer.record.jobsEnded, 2);
}

TEST_F(PrintDialogTest, TheProgressWindowTitlesTheCopy) {
  Start();
  PrintList();
  screen.Key(GetAltCode('E')).Type("2").Key(kbEnter);
  // A step a line: the first of each copy shows its window.
  screen.Do([&] { EXPECT_TRUE(screen.Contains("Exemplar 1-lista.txt...")) << screen.Text(); });
  screen.Type("xxxx");
  screen.Do([&] { EXPECT_TRUE(screen.Contains("Exemplar 2-lista.txt...")) << screen.Text(); });
  Quit();
  EXPECT_EQ(printer.record.jobsEnded, 1);
}

TEST_F(PrintDialogTest, WithoutAPrinterTheQuestionNamesTheDestinationAndKeysAnswerIt) {
  // A station without a printer: its port is never selected and names what was tried.
  brolaj::SetPortOpener([](const std::string&) { return brolaj::UnavailablePort("(nicio imprimanta)"); });
  Start();
  brolaj::DialogUserInterface dialogs;
  brolaj::UserInterface* scripted = brolaj::SetUserInterface(&dialogs);
  PrintList();
  screen.Key(kbEnter);
  screen.Do([&] {
    EXPECT_TRUE(screen.Contains("Imprimanta nu este pregătită...")) << screen.Text();
    EXPECT_TRUE(screen.Contains("(nicio imprimanta)")) << screen.Text();
    EXPECT_TRUE(screen.Contains("Mai încercăm ?")) << screen.Text();
  });
  screen.Key(kbEnter);  // "Da": looked at again, still not ready
  screen.Do([&] { EXPECT_TRUE(screen.Contains("Mai încercăm ?")) << screen.Text(); });
  screen.Key(GetAltCode('N')).Wait(1);  // "Nu": the run ends
  screen.Do([&] {
    EXPECT_FALSE(screen.Contains("Mai încercăm ?")) << screen.Text();
    EXPECT_FALSE(screen.Contains("Print:lista.txt")) << screen.Text();
  });
  Quit();
  brolaj::SetUserInterface(scripted);
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
