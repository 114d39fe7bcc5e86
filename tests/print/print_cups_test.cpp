// Print runs through the station's real printer port on a private CUPS server: a small list
// file of three pages, its table cut into two strips, printed on the destination that
// "PrnPort.dat" names. A raw queue's printer (a loopback listener) receives the bytes of the
// run exactly (strips, a page range, two copies, odd pages, centring, also chosen in the
// print dialog; a run stopped with Esc sends what was sent); a text queue receives the same pages as UTF-8 without the printer's codes,
// and a rendering queue's PDF has one page per form feed. Without "PrnPort.dat" and without a
// CUPS server the printer is not ready, and the question is answered with keys.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/shell_fixture.h"
#include "platform/dos/dos_path.h"
#include "print/print_options.h"
#include "print/print_run.h"
#include "print/printer_codes.h"
#include "state/module_state.h"
#include "support/private_cups.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/dialog_user_interface.h"
#include "ui/message_box.h"

namespace {

using brolaj::PrintOptionsRecord;
using brolaj::PrintRunEnd;
using brolaj::PrinterTrouble;
using testing_support::LoopbackListener;
using testing_support::PrivateCups;

constexpr auto kJobTimeout = std::chrono::seconds(60);
const std::string kReset = "\x1B\x40\r\n";

std::string Sent(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  return bytes;
}

// The list: three pages of a title, a table of three columns (2, 4 and 5 wide inside the
// frame) and the page line; the first title starts with the code for 8 lines an inch, and
// the last page ends without a form feed, as the list engine writes them.
//   ╒══╤════╤═════╕
//   │a1│cde1│ghij1│
//         pag.1
const std::string kTop = "\xD5\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xB8";
std::string Title(int n) { return (n == 1 ? "\x1B" "0" : "") + std::string("FIRMA ") + std::to_string(n); }
std::string Row(int n) {
  const std::string d = std::to_string(n);
  return "\xB3" "a" + d + "\xB3" "cde" + d + "\xB3" "ghij" + d + "\xB3";
}
std::string PageLine(int n) { return "      pag." + std::to_string(n); }

std::string ListFile() {
  std::vector<std::string> lines;
  for (int n = 1; n <= 3; ++n) {
    for (const std::string& line : {Title(n), kTop, Row(n), PageLine(n)}) lines.push_back(line);
    if (n < 3) lines.push_back("\x0C");
  }
  return Sent(lines);
}

// Page n on a normal line of 14: the first column (4) leaves 10, so the groups of 5 and 6 go
// to two strips, each closed at its right edge (╤ becomes ╕) and ended by its form feed; the
// title stays on the first strip, the page line gives each strip its right end.
std::string Strips(int n) {
  const std::string d = std::to_string(n);
  return Sent({Title(n), "\xD5\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xB8", "\xB3" "a" + d + "\xB3" "cde" + d + "\xB3",
               "pag." + d, "\x0C", " ", "\xD5\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xB8",
               "\xB3" "a" + d + "\xB3" "ghij" + d + "\xB3", " pag." + d, "\x0C"});
}
// Page n centred on a line of 70: the table fits whole, (70 - 15) / 2 = 27 spaces before
// every line.
std::string Centred(int n) {
  const std::string indent(27, ' ');
  return Sent({indent + Title(n), indent + kTop, indent + Row(n), indent + PageLine(n), indent + "\x0C"});
}
// The strips of page n as a text queue gets them: UTF-8, no codes, a page break for each form
// feed, the line ends after a break held until text follows.
std::string TextStrips(int n) {
  const std::string d = std::to_string(n);
  return "FIRMA " + d + "\r\n╒══╤════╕\r\n│a" + d + "│cde" + d + "│\r\npag." + d + "\r\n\f\r\n \r\n╒══╤═════╕\r\n│a" + d +
         "│ghij" + d + "│\r\n pag." + d + "\r\n\f";
}

PrintOptionsRecord Options(uint16_t range, int32_t from, int32_t to, uint8_t copies, uint16_t which,
                           uint16_t centred = 0) {
  return {range, from, to, copies, which, centred};
}
const PrintOptionsRecord kAll = Options(brolaj::prAll, 1, 255, 1, brolaj::wpBoth);

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

// The station's printer set up as the suite's, printing "lista.txt" of the suite root.
class PrintCupsTest : public ::testing::Test {
 protected:
  PrintCupsTest() : cd(dir.path()) {
    brolaj::PrinterCodes = brolaj::BuiltInPrinterCodes();
    brolaj::PrinterCodes[brolaj::pcWidthNormalPortrait] = "14";
    brolaj::SuiteRoot = *dos::DiskPathToDos(dir.path().string()) + "\\";
    testing_support::WriteFile(dir / "lista.txt", ListFile());
  }
  ~PrintCupsTest() override {
    brolaj::PrinterCodes = brolaj::BuiltInPrinterCodes();
    brolaj::SuiteRoot = savedRoot;
  }
  void PrintTo(const std::string& setting) { testing_support::WriteFile(dir / "PrnPort.dat", setting + "\r\n"); }
  PrintRunEnd Print(const PrintOptionsRecord& options) {
    return brolaj::RunPrint("lista.txt", options, PrinterTrouble::kAsk);
  }
  // Adds a rendering queue; false where it cannot be added (then a failure under CI too).
  bool AddPdfQueue(const std::string& name, const std::filesystem::path& pdf) {
    const std::string added = cups.AddPdfQueue(name, pdf);
    if (added.empty()) return true;
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") ADD_FAILURE() << added;
    return false;
  }

  const std::string savedRoot = brolaj::SuiteRoot;
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
  PrivateCups cups;
};

TEST_F(PrintCupsTest, ARawQueuesPrinterReceivesTheRunByteForByte) {
  BROLAJ_REQUIRE_CUPS(cups);
  LoopbackListener printer;
  ASSERT_EQ(cups.AddQueue("matrix", printer.Uri()), "");
  PrintTo("cups:matrix");
  const struct {
    const char* what;
    const char* width;  // of a normal line
    PrintOptionsRecord options;
    std::string expected;
  } cases[] = {
      {"all pages, in two strips", "14", kAll, kReset + Strips(1) + Strips(2) + Strips(3)},
      {"pages 2 to 3", "14", Options(brolaj::prPartial, 2, 3, 1, brolaj::wpBoth), kReset + Strips(2) + Strips(3)},
      {"page 2: reading stops at its form feed", "14", Options(brolaj::prPartial, 2, 2, 1, brolaj::wpBoth),
       kReset + Strips(2)},
      {"two copies", "14", Options(brolaj::prAll, 1, 255, 2, brolaj::wpBoth),
       kReset + Strips(1) + Strips(2) + Strips(3) + Strips(1) + Strips(2) + Strips(3)},
      {"odd pages", "14", Options(brolaj::prAll, 1, 255, 1, brolaj::wpOdd), kReset + Strips(1) + Strips(3)},
      {"centred, the table whole on its line", "70", Options(brolaj::prAll, 1, 255, 1, brolaj::wpBoth, 1),
       kReset + Centred(1) + Centred(2) + Centred(3)},
  };
  for (const auto& c : cases) {
    brolaj::PrinterCodes[brolaj::pcWidthNormalPortrait] = c.width;
    EXPECT_EQ(Print(c.options), PrintRunEnd::kPrinted) << c.what;
    const auto received = printer.Receive(kJobTimeout);
    ASSERT_TRUE(received) << c.what << "\n" << cups.ErrorLog();
    EXPECT_EQ(*received, c.expected) << c.what;
  }
  ASSERT_TRUE(cups.WaitUntilIdle("matrix", kJobTimeout));
  EXPECT_EQ(cups.CompletedJobs("matrix"), int(std::size(cases))) << "one job a run";
  EXPECT_EQ(cups.LatestJobAttribute("matrix", "job-name"), "lista.txt");
  EXPECT_FALSE(printer.Pending());
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(testing_support::ReadFile(dir / "lista.txt"), ListFile()) << "only read";
}

TEST_F(PrintCupsTest, ATextQueueGetsTheSamePagesAsTextAndRendersOnePagePerFormFeed) {
  BROLAJ_REQUIRE_CUPS(cups);
  LoopbackListener printer;
  ASSERT_EQ(cups.AddQueue("text", printer.Uri()), "");
  PrintTo("cups-text:text");
  EXPECT_EQ(Print(kAll), PrintRunEnd::kPrinted);
  const auto received = printer.Receive(kJobTimeout);
  ASSERT_TRUE(received) << cups.ErrorLog();
  // The reset code and the code for 8 lines an inch are gone, their line ends stay.
  EXPECT_EQ(*received, "\r\n" + TextStrips(1) + "\r\n" + TextStrips(2) + "\r\n" + TextStrips(3));
  EXPECT_EQ(cups.LatestJobAttribute("text", "document-format-supplied"), "text/plain");
  EXPECT_EQ(cups.LatestJobAttribute("text", "lpi"), "8.00");

  // Rendered: as many pages as the run has form feeds (two strips a page).
  const struct {
    const char* what;
    PrintOptionsRecord options;
    std::string run;  // the bytes of the run, as the raw queue gets them
  } cases[] = {
      {"all", kAll, kReset + Strips(1) + Strips(2) + Strips(3)},
      {"odd", Options(brolaj::prAll, 1, 255, 1, brolaj::wpOdd), kReset + Strips(1) + Strips(3)},
  };
  for (const auto& c : cases) {
    const std::string queue = std::string("pdf-") + c.what;
    const auto pdf = cups.Directory() / "cups" / "out" / (queue + ".pdf");
    if (!AddPdfQueue(queue, pdf)) GTEST_SKIP() << "no rendering queue";
    PrintTo("cups-text:" + queue);
    EXPECT_EQ(Print(c.options), PrintRunEnd::kPrinted) << c.what;
    ASSERT_TRUE(cups.WaitUntilIdle(queue, kJobTimeout)) << c.what;
    ASSERT_EQ(cups.CompletedJobs(queue), 1) << c.what << "\n" << cups.ErrorLog();
    EXPECT_EQ(testing_support::PdfPageCount(pdf), Count(c.run, "\x0C")) << c.what;
  }
  EXPECT_TRUE(ui.messages().empty());
}

// The print dialog in the running module, answered with keys.
class PrintCupsDialogTest : public shell_test::ShellTest {
 protected:
  PrintCupsDialogTest() {
    brolaj::SuiteRoot = *dos::DiskPathToDos(dir.path().string()) + "\\";
    testing_support::WriteFile(dir / "lista.txt", ListFile());
    brolaj::PrintOptions = {};
  }
  ~PrintCupsDialogTest() override {
    brolaj::PrintOptions = {};
    brolaj::PrinterCodes = brolaj::BuiltInPrinterCodes();
    brolaj::SuiteRoot = savedRoot;
  }
  void StartPrinting() {
    Start();
    brolaj::PrinterCodes = brolaj::BuiltInPrinterCodes();
    brolaj::PrinterCodes[brolaj::pcWidthNormalPortrait] = "14";
    screen.Do([] { brolaj::PrintListFile("lista.txt"); });
    screen.Do([&] { EXPECT_TRUE(screen.Contains("Print:lista.txt")) << screen.Text(); });
  }
  void Quit() {
    screen.Wait(1).Key(tv::kbAltX);  // the progress windows find no key to take
    RunAndFinish();
  }
  // Every file below the test's directory, with its bytes.
  std::map<std::filesystem::path, std::string> Files() const {
    std::map<std::filesystem::path, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
      if (entry.is_regular_file()) files[entry.path()] = testing_support::ReadFile(entry.path());
    return files;
  }

  const std::string savedRoot = brolaj::SuiteRoot;
};

TEST_F(PrintCupsDialogTest, TwoCopiesOfTheOddPagesChosenInTheDialogReachTheRawQueue) {
  PrivateCups cups;
  BROLAJ_REQUIRE_CUPS(cups);
  LoopbackListener printer;
  ASSERT_EQ(cups.AddQueue("matrix", printer.Uri()), "");
  testing_support::WriteFile(dir / "PrnPort.dat", "cups:matrix\r\n");
  StartPrinting();
  screen.Key(tv::GetAltCode('E')).Type("2").Key(tv::GetAltCode('C')).Key(tv::kbDown).Key(tv::kbEnter);
  Quit();
  EXPECT_EQ(brolaj::PrintOptions, Options(brolaj::prAll, 1, 255, 2, brolaj::wpOdd));
  const auto received = printer.Receive(kJobTimeout);
  ASSERT_TRUE(received) << cups.ErrorLog();
  EXPECT_EQ(*received, kReset + Strips(1) + Strips(3) + Strips(1) + Strips(3));
  ASSERT_TRUE(cups.WaitUntilIdle("matrix", kJobTimeout));
  EXPECT_EQ(cups.CompletedJobs("matrix"), 1);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PrintCupsDialogTest, StoppedWithEscTheJobPrintsWhatWasSent) {
  PrivateCups cups;
  BROLAJ_REQUIRE_CUPS(cups);
  LoopbackListener printer;
  ASSERT_EQ(cups.AddQueue("matrix", printer.Uri()), "");
  testing_support::WriteFile(dir / "PrnPort.dat", "cups:matrix\r\n");
  ui.Answer(brolaj::cmYes);  // "Intrerup listarea ?"
  StartPrinting();
  screen.Key(tv::kbEnter).Type("xx").Key(tv::kbEsc);  // the third line's step finds Esc
  Quit();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "\x03Intrerup listarea ?");
  // The title and the top line were in hand: their page closed in both strips.
  const auto received = printer.Receive(kJobTimeout);
  ASSERT_TRUE(received) << cups.ErrorLog();
  EXPECT_EQ(*received, kReset + Sent({Title(1), "\xD5\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xB8", "\x0C", " ",
                                      "\xD5\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xB8", "\x0C"}));
  ASSERT_TRUE(cups.WaitUntilIdle("matrix", kJobTimeout));
  EXPECT_EQ(cups.CompletedJobs("matrix"), 1);
}

// No "PrnPort.dat", no station setting and no CUPS server (the tests' CUPS_SERVER names a
// socket nothing serves): the printer is not ready and the question names what was tried.
TEST_F(PrintCupsDialogTest, WithoutASettingOrACupsDefaultTheQuestionIsAskedAndNuEndsTheRun) {
  const char* station = std::getenv("XDG_CONFIG_HOME");
  ASSERT_NE(station, nullptr) << "the tests' environment names the station's directory";
  StartPrinting();
  brolaj::DialogUserInterface dialogs;
  brolaj::UserInterface* scripted = brolaj::SetUserInterface(&dialogs);
  std::map<std::filesystem::path, std::string> before;
  screen.Do([&] { before = Files(); });
  screen.Key(tv::kbEnter);
  screen.Do([&] {
    EXPECT_TRUE(screen.Contains("Imprimanta nu este pregătită...")) << screen.Text();
    // The files tried, in lines that fit the box, and the question below them.
    EXPECT_TRUE(screen.Contains("nici PrnPort.dat")) << screen.Text();
    EXPECT_TRUE(screen.Contains("nici o imprimanta CUPS implicita")) << screen.Text();
    EXPECT_TRUE(screen.Contains("Mai încercăm ?")) << screen.Text();
  });
  screen.Key(tv::kbEnter);  // "Da": looked at again, still not ready
  screen.Do([&] { EXPECT_TRUE(screen.Contains("Mai încercăm ?")) << screen.Text(); });
  screen.Key(tv::GetAltCode('N')).Wait(1);  // "Nu": the run ends
  screen.Do([&] {
    EXPECT_FALSE(screen.Contains("Mai încercăm ?")) << screen.Text();
    EXPECT_FALSE(screen.Contains("Exemplar 1-lista.txt")) << "no copy began";
    EXPECT_EQ(Files(), before) << "nothing written";
  });
  Quit();
  brolaj::SetUserInterface(scripted);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(station) / "brolaj")) << "no station setting made";
}

}  // namespace
