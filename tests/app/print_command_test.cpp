// "~P~rint" of the consolidated balance in the running module on the demo suite root: the
// printer form written to "Balanta.txt", the print dialog on it, and its pages sent to the
// station's printer in strips that fit the condensed line; brolaj-balance --print sends the
// same bytes without a terminal, and leaves the report file as it wrote it.
#include <string>
#include <vector>

#include "app/print_command_fixture.h"
#include "support/recording_printer.h"

namespace {

using namespace shell_test;

class PrintCommandTest : public PrintCommandFixture {
 protected:
  testing_support::RecordingPrinter printer;
};

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end == std::string::npos ? bytes.size() : end + 2;
  }
  return lines;
}

TEST_F(PrintCommandTest, TheBalancePrintsInStripsThatFitTheCondensedLine) {
  PrintBalance([&] { screen.Key(kbEnter); });
  const std::string file = testing_support::ReadFile(F0() / "Balanta.txt");
  const std::string& bytes = printer.record.bytes;
  ASSERT_EQ(printer.record.openedFor, (std::vector<std::string>{"Balanta.txt"}));
  ASSERT_EQ(printer.record.jobsEnded, 1);
  EXPECT_TRUE(ui.messages().empty());
  ASSERT_TRUE(bytes.starts_with("\x1B\x40\r\n")) << "the reset code first";
  // The demo's list is condensed (SI in its first line): 100 characters a line. Its table
  // is wider, so every page comes out as several strips, each with its own form feed, and
  // no table line of a strip is wider than the line.
  ASSERT_NE(file.find('\x0F'), std::string::npos);
  const int pages = Count(file, "pag.");  // the last page ends without a form feed
  ASSERT_GT(pages, 1);
  ASSERT_EQ(Count(file, "\x0C"), pages - 1);
  const int strips = Count(bytes, "\x0C") / pages;
  EXPECT_GT(strips, 1);
  EXPECT_EQ(Count(bytes, "\x0C"), strips * pages) << "each strip of each page ends with its form feed";
  int tableLines = 0;
  for (const std::string& line : SplitLines(bytes)) {
    if (line.find('\xB3') == std::string::npos && line.find('\xCD') == std::string::npos) continue;
    ++tableLines;
    EXPECT_LE(line.size(), 100u) << line;
  }
  EXPECT_GT(tableLines, 0);
  // The first column (keys and total labels) heads every strip; the page line, as wide as
  // the table, is cut as its lines are, and its number at the right end falls on the last.
  EXPECT_EQ(Count(bytes, " TOTAL GENERAL"), strips * Count(file, " TOTAL GENERAL"));
  EXPECT_EQ(Count(bytes, "pag."), Count(file, "pag."));

  // The same bytes from brolaj-balance --print, the report written as the module writes it.
  const std::string fromModule = bytes;
  printer.record = {};
  std::string err;
  EXPECT_EQ(Program({"--print"}, err), brolaj::kBalanceExitWritten) << err;
  EXPECT_EQ(err, "");
  EXPECT_EQ(printer.record.bytes, fromModule);
  EXPECT_EQ(testing_support::ReadFile(F0() / "Balanta.txt"), file);
}

TEST_F(PrintCommandTest, PagesCopiesAndParityAsTheDialogAndTheCommandLineGiveThem) {
  // Pages 2 to 3, the odd ones, two copies: page 3 twice.
  PrintBalance([&] {
    screen.Key(GetAltCode('P')).Key(kbDown).Key(GetAltCode('D')).Type("2").Key(GetAltCode('L')).Type("3");
    screen.Key(GetAltCode('E')).Type("2").Key(GetAltCode('C')).Key(kbDown).Key(kbEnter);
  });
  const std::string fromModule = printer.record.bytes;
  const std::string file = testing_support::ReadFile(F0() / "Balanta.txt");
  ASSERT_GE(Count(file, "\x0C"), 3) << "the demo's balance has at least three pages";
  EXPECT_NE(fromModule.find("pag.3/"), std::string::npos);
  EXPECT_EQ(fromModule.find("pag.2/"), std::string::npos);
  EXPECT_EQ(fromModule.find("pag.1/"), std::string::npos);

  printer.record = {};
  std::string err;
  EXPECT_EQ(Program({"--print", "--pages", "2-3", "--odd", "--copies=2"}, err), brolaj::kBalanceExitWritten) << err;
  EXPECT_EQ(printer.record.bytes, fromModule);
}

TEST_F(PrintCommandTest, TheCommandLineSaysAPrinterThatIsNotReadyAndKeepsTheReport) {
  printer.record.name = "/dev/usb/lp0";
  printer.record.statuses = {pc::PrinterStatus::kOutOfPaper};
  std::string err;
  EXPECT_EQ(Program({"--print"}, err), brolaj::kBalanceExitRefused);
  EXPECT_EQ(err, "brolaj-balance: Eroare: Imprimanta nu mai are hârtie / /dev/usb/lp0\n");
  EXPECT_TRUE(printer.record.bytes.empty());
  EXPECT_NE(testing_support::ReadFile(F0() / "Balanta.txt").find("pag.1/"), std::string::npos)
      << "the printer form is written";

  // A destination that fails in the middle: said, the run ends, the report untouched.
  const std::string file = testing_support::ReadFile(F0() / "Balanta.txt");
  printer.record.onSend = [](size_t taken, uint8_t) {
    return taken < 500 ? pc::PrinterStatus::kReady : pc::PrinterStatus::kIoError;
  };
  EXPECT_EQ(Program({"--print"}, err), brolaj::kBalanceExitRefused);
  EXPECT_EQ(err, "brolaj-balance: Eroare: Eroare la scrierea pe imprimantă / /dev/usb/lp0\n");
  EXPECT_EQ(printer.record.bytes.size(), 500u);
  EXPECT_EQ(printer.record.jobsEnded, 1);
  EXPECT_EQ(testing_support::ReadFile(F0() / "Balanta.txt"), file);
}

TEST_F(PrintCommandTest, PrintOptionsOnTheCommandLineAreChecked) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--pages", "1-2"},
           {"--odd"},
           {"--print", "--odd", "--even"},
           {"--print", "--pages", "3-2"},
           {"--print", "--pages", "0-2"},
           {"--print", "--pages", "2"},
           {"--print", "--pages", "1-x"},
           {"--print", "--copies", "256"},
           {"--print", "--format", "csv"},
           {"--print", "--output", "-"},
           {"--print", "--contributions", "401"},
       }) {
    std::string err;
    EXPECT_EQ(Program(args, err), brolaj::kBalanceExitUsage) << args[0] << " " << args.back();
    EXPECT_TRUE(err.starts_with("brolaj-balance: ")) << err;
  }
  EXPECT_TRUE(printer.record.openedFor.empty());
  std::string err;
  EXPECT_EQ(Program({"--print", "--pages", "300-400", "--copies", "0"}, err), brolaj::kBalanceExitWritten) << err;
  EXPECT_EQ(printer.record.bytes, "\x1B\x40\r\n") << "no copy: the reset code alone";
}

}  // namespace
