// The print run on a recording printer, without a desktop: the bytes sent for small list
// files computed by hand (the reset code, pages counted by form feeds, ranges, parity,
// copies, the closing form feed, an empty line as one space, pages beyond 255, centring and
// the margin of even pages), the printer that is not ready before the run, before a copy and
// in the middle of a line, asked about or only reported, the job's start and end at the
// port, and list files that are missing, vanish, shrink or fail to read while they print.
#include "print/print_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos_path.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "print/printer_codes.h"
#include "print/queue_settings.h"
#include "state/module_state.h"
#include "support/recording_printer.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

using brolaj::PrintOptionsRecord;
using brolaj::PrintRunEnd;
using brolaj::PrinterTrouble;
using pc::PrinterStatus;

// The expected reset is a line of its own, 4 bytes with its line end. The byte offsets in the
// failure tests below are counted from it.
const std::string kReset = "\x1B\x40\r\n";
// The closing form feed of a copy also goes out as a line, 3 bytes. A run whose last page already
// ended with its own form feed does not get this one.
const std::string kFormFeed = "\x0C\r\n";

// Builds expected output by ending each line with CR LF, as the run does, even where the list
// file's last line has no line end.
std::string Sent(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  return bytes;
}

PrintOptionsRecord Options(uint16_t range, int32_t from, int32_t to, uint8_t copies, uint16_t which,
                           uint16_t centred = 0) {
  PrintOptionsRecord o;
  o.Range = range;
  o.FromPage = from;
  o.ToPage = to;
  o.Copies = copies;
  o.WhichPages = which;
  o.Centred = centred;
  return o;
}
// With prAll the 1 to 255 is not a limit: the test with 300 pages prints them all with these
// options.
const PrintOptionsRecord kAll = Options(brolaj::prAll, 1, 255, 1, brolaj::wpBoth);

// The run reads and writes globals (PrinterCodes, SuiteRoot), so the fixture sets them before each
// test and puts them back after it. Without that, a changed code table or root would leak into the
// next test of the same process.
class PrintRunTest : public ::testing::Test {
 protected:
  // The list file is named without a directory, so the current directory has to be the temporary
  // one. The suite root points there too, in DOS form with a closing backslash.
  PrintRunTest() : cd(dir.path()) {
    brolaj::PrinterCodes = brolaj::BuiltInPrinterCodes();
    brolaj::SuiteRoot = *dos::DiskPathToDos(dir.path().string()) + "\\";
  }
  ~PrintRunTest() override {
    brolaj::PrinterCodes = brolaj::BuiltInPrinterCodes();
    brolaj::SuiteRoot = savedRoot;
    brolaj::PrintQueueOn = false;
  }
  void Write(const std::string& bytes) { testing_support::WriteFile(dir / "lista.txt", bytes); }
  // By default a printer in trouble is asked about. Tests of the reporting mode pass kReport.
  PrintRunEnd Print(const PrintOptionsRecord& options, PrinterTrouble trouble = PrinterTrouble::kAsk) {
    return brolaj::RunPrint("lista.txt", options, trouble);
  }
  const std::string& Bytes() const { return printer.record.bytes; }
  // The index counts from the start of the test: clearing printer.record does not clear the
  // messages, so a second run in the same test continues at the next number. at() throws if the
  // message was never shown.
  std::string Message(size_t i) const { return ui.messages().at(i).text; }

  // The order of these members matters. savedRoot must copy SuiteRoot before the constructor body
  // overwrites it, and dir must exist before cd uses its path; in reverse, cd is destroyed before
  // the directory it stands in.
  const std::string savedRoot = brolaj::SuiteRoot;
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
  testing_support::RecordingPrinter printer;
};

// Three pages: "a1", "a2" up to the first form feed, "b1" with the second, "c1" after it.
const std::string kThreePages = "a1\r\na2\x0C\r\nb1\x0C\r\nc1\r\n";

// The closing form feed depends on where reading stops. Pages "1 to 2" stop at the form feed of
// page 2, so nothing is left open; even pages of the whole file read on through page 3, which has
// no form feed, so one is added although page 3 itself is not printed.
TEST_F(PrintRunTest, PagesCountedByFormFeedsInTheRangeAndParityAskedForEachCopy) {
  using namespace brolaj;
  const std::string a = Sent({"a1", "a2\x0C"}), b = Sent({"b1\x0C"}), c = Sent({"c1"});
  const struct {
    const char* what;
    PrintOptionsRecord options;
    std::string expected;
  } cases[] = {
      {"all pages, with the closing form feed", kAll, kReset + a + b + c + kFormFeed},
      {"pages 2 to 3", Options(prPartial, 2, 3, 1, wpBoth), kReset + b + c + kFormFeed},
      {"page 1: reading stops at its form feed", Options(prPartial, 1, 1, 1, wpBoth), kReset + a},
      {"from 3 to 1: nothing", Options(prPartial, 3, 1, 1, wpBoth), kReset},
      {"beyond the last page: the closing form feed", Options(prPartial, 5, 9, 1, wpBoth), kReset + kFormFeed},
      {"odd pages", Options(prAll, 1, 255, 1, wpOdd), kReset + a + c + kFormFeed},
      {"even pages", Options(prAll, 1, 255, 1, wpEven), kReset + b + kFormFeed},
      {"even pages of 1 to 2", Options(prPartial, 1, 2, 1, wpEven), kReset + b},
      {"two copies", Options(prAll, 1, 255, 2, wpBoth), kReset + a + b + c + kFormFeed + a + b + c + kFormFeed},
      {"no copy: only the reset code", Options(prAll, 1, 255, 0, wpBoth), kReset},
  };
  Write(kThreePages);
  for (const auto& c : cases) {
    // A fresh record for each case, so that the bytes and the job counts below belong to this run
    // alone. One job covers the whole run, whether it makes two copies or none.
    printer.record = {};
    EXPECT_EQ(Print(c.options), PrintRunEnd::kPrinted) << c.what;
    EXPECT_EQ(Bytes(), c.expected) << c.what;
    EXPECT_EQ(printer.record.jobs.size(), 1u) << c.what;
    EXPECT_EQ(printer.record.jobsEnded, 1) << c.what;
  }
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(testing_support::ReadFile(dir / "lista.txt"), kThreePages) << "only read";
}

TEST_F(PrintRunTest, TheJobIsNamedAfterTheFileAndCarriesThePrinterCodes) {
  // A code that differs from the built-in one shows that both the bytes and the job take the table
  // as it is at the time of the run. The fixture's destructor restores it.
  brolaj::PrinterCodes[brolaj::pcInitialise] = "\x1B@\x1BR\x07";
  Write(kThreePages);
  EXPECT_EQ(Print(Options(brolaj::prPartial, 1, 1, 1, brolaj::wpBoth)), PrintRunEnd::kPrinted);
  ASSERT_EQ(printer.record.jobs.size(), 1u);
  EXPECT_EQ(printer.record.openedFor, (std::vector<std::string>{"lista.txt"}));
  EXPECT_EQ(printer.record.jobs[0].title, "lista.txt");
  EXPECT_EQ(printer.record.jobs[0].printerCodes,
            std::vector<std::string>(brolaj::PrinterCodes.begin(), brolaj::PrinterCodes.end()));
  EXPECT_EQ(Bytes(), "\x1B@\x1BR\x07\r\n" + Sent({"a1", "a2\x0C"}));
}

// A page number kept in one byte would wrap from 255 to 0, and the range 256 to 300 would then
// find nothing. The file ends with a form feed, so no closing one is expected.
TEST_F(PrintRunTest, EveryPageOfALongListAlsoBeyondPage255) {
  std::string file;
  auto page = [](int n) { return "p" + std::to_string(n) + "\x0C"; };
  for (int n = 1; n <= 300; ++n) file += page(n) + "\r\n";
  Write(file);
  auto pages = [&](int from, int to) {
    std::vector<std::string> lines;
    for (int n = from; n <= to; ++n) lines.push_back(page(n));
    return kReset + Sent(lines);
  };
  EXPECT_EQ(Print(kAll), PrintRunEnd::kPrinted);
  EXPECT_EQ(Bytes(), pages(1, 300));
  // Start and end both lie above 255 here. The next range is a single page, so reading has to stop
  // at the form feed of page 299 and leave page 300 out.
  printer.record = {};
  Print(Options(brolaj::prPartial, 256, 300, 1, brolaj::wpBoth));
  EXPECT_EQ(Bytes(), pages(256, 300));
  printer.record = {};
  Print(Options(brolaj::prPartial, 299, 299, 1, brolaj::wpBoth));
  EXPECT_EQ(Bytes(), pages(299, 299));
}

TEST_F(PrintRunTest, EmptyLinesPrintAsOneSpaceAndAFileWithoutFormFeedsIsOnePage) {
  // Four lines: text, an empty one, one of three spaces and an unfinished one. The blank line
  // shrinks to a single space like the empty one, and "y" gets the line end it lacks.
  Write("x\r\n\r\n   \r\ny");  // the last line has no line end
  EXPECT_EQ(Print(kAll), PrintRunEnd::kPrinted);
  EXPECT_EQ(Bytes(), kReset + Sent({"x", " ", " ", "y"}) + kFormFeed);
}

TEST_F(PrintRunTest, CentredEvenPagesPutTheMarginAfterTheText) {
  // ╒══╤═════╕ with a margin of two spaces, on a page of 70 (normal, portrait):
  // (70 - 12) / 2 = 29 spaces in front of every line.
  const std::string top = "\xD5\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xB8";
  // The literals are split because a hex escape takes as many hex digits as follow: "\xB3ab" would
  // be read as one number. The row is 10 characters wide like the top line, and the margin of two
  // makes the 12 in the sum above.
  const std::string row = "\xB3" "ab" "\xB3" "cdefg" "\xB3";
  // The form feed lines carry no margin in the file, yet two spaces are expected with them in the
  // output, in front on the odd page and behind on the even one.
  Write(Sent({"  TITLU", "  " + top, "  " + row, "\x0C", "  PAGINA 2", "  " + top, "  " + row, "\x0C"}));
  const std::string indent(29, ' ');
  EXPECT_EQ(Print(Options(brolaj::prAll, 1, 255, 1, brolaj::wpEven, 1)), PrintRunEnd::kPrinted);
  EXPECT_EQ(Bytes(),
            kReset + Sent({indent + "PAGINA 2  ", indent + top + "  ", indent + row + "  ", indent + "\x0C  "}));
  // The same file by its odd page: the margin stays in front of the text, after the 29 spaces. On
  // the even page the same two spaces moved to the end of the line, so both line lengths are
  // equal.
  printer.record = {};
  EXPECT_EQ(Print(Options(brolaj::prAll, 1, 255, 1, brolaj::wpOdd, 1)), PrintRunEnd::kPrinted);
  EXPECT_EQ(Bytes(), kReset + Sent({indent + "  TITLU", indent + "  " + top, indent + "  " + row, indent + "  \x0C"}));
}

TEST_F(PrintRunTest, APrinterNotReadyIsAskedAboutUntilItIsOrTheUserGivesUp) {
  Write(kThreePages);
  const std::string question = "\x03Imprimanta nu este preg\x86tit\x86...\r\x03LPT1\r\x03Mai \x8Cncerc\x86m ?";
  // Each check of the printer takes one status from the list, and when the list is empty the
  // printer is ready. Two refusals with two Yes answers therefore lead to a third check that
  // passes. The question is the same for both statuses.
  printer.record.statuses = {PrinterStatus::kNotSelected, PrinterStatus::kOutOfPaper};
  ui.Answer(brolaj::cmYes).Answer(brolaj::cmYes);
  EXPECT_EQ(Print(kAll), PrintRunEnd::kPrinted);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(Message(0), question);
  EXPECT_EQ(ui.messages()[0].flags, 0x0301);
  EXPECT_EQ(Message(1), question);
  EXPECT_EQ(Bytes(), kReset + Sent({"a1", "a2\x0C", "b1\x0C", "c1"}) + kFormFeed);

  // Clearing the record also drops the name, the statuses and the bytes of the run before. The
  // refusal comes before the job is opened, so neither a job nor a reset code is expected.
  printer.record = {};
  printer.record.name = "";
  printer.record.statuses = {PrinterStatus::kIoError};
  ui.Answer(brolaj::cmNo);
  EXPECT_EQ(Print(kAll), PrintRunEnd::kNotReady);
  EXPECT_EQ(Message(2), "\x03Imprimanta nu este preg\x86tit\x86...\r\r\x03Mai \x8Cncerc\x86m ?")
      << "without a destination's name, the question as it always was";
  EXPECT_EQ(Bytes(), "");
  EXPECT_TRUE(printer.record.jobs.empty());
  EXPECT_EQ(printer.record.jobsEnded, 0);
}

TEST_F(PrintRunTest, ALongDestinationIsAskedAboutInLinesThatFitTheBoxAndReportedWhole) {
  Write(kThreePages);
  // 35 columns of text in the box: cut after the last space, comma or slash that fits, or at
  // 35 in a name without one.
  const std::string path = "/home/contabil/.config/brolaj/PrnPort.dat";
  const std::string word(40, 'x');
  // The first cut falls after the slash at 30 characters, since "PrnPort.dat," would bring the
  // line to 42. That name then gets its own line, losing the space after the comma, and the word
  // of 40 is split into 35 and 5.
  printer.record.name = path + ", " + word;
  printer.record.statuses = {PrinterStatus::kNotSelected};
  ui.Answer(brolaj::cmNo);
  EXPECT_EQ(Print(kAll), PrintRunEnd::kNotReady);
  EXPECT_EQ(Message(0), "\x03Imprimanta nu este preg\x86tit\x86...\r\x03/home/contabil/.config/brolaj/\r\x03PrnPort.dat,\r\x03" +
                            word.substr(0, 35) + "\r\x03" + word.substr(35) + "\r\x03Mai \x8Cncerc\x86m ?");
  // The status list was used up by the first run, so it is filled again. The report keeps the
  // destination uncut, unlike the question.
  printer.record.statuses = {PrinterStatus::kNotSelected};
  ui.Answer(brolaj::cmOK);
  EXPECT_EQ(Print(kAll, PrinterTrouble::kReport), PrintRunEnd::kNotReady);
  EXPECT_EQ(Message(1), "\x03Imprimanta nu este selectat\x86\r\x03" + path + ", " + word) << "one line of text";
}

TEST_F(PrintRunTest, ACopyWhosePrinterIsNotReadyIsSkipped) {
  Write(kThreePages);
  // The run's check, the first copy's, then the second copy's.
  printer.record.statuses = {PrinterStatus::kReady, PrinterStatus::kReady, PrinterStatus::kNotSelected};
  // No gives up this copy, not the run: the result is still kPrinted and the job is ended
  // normally. In reporting mode the same trouble ends the run with kNotReady.
  ui.Answer(brolaj::cmNo);
  EXPECT_EQ(Print(Options(brolaj::prAll, 1, 255, 2, brolaj::wpBoth)), PrintRunEnd::kPrinted);
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Bytes(), kReset + Sent({"a1", "a2\x0C", "b1\x0C", "c1"}) + kFormFeed);
  EXPECT_EQ(printer.record.jobsEnded, 1);
}

TEST_F(PrintRunTest, AByteThePrinterRefusesIsSentAgainOrTheRunEnds) {
  Write(kThreePages);
  const std::string all = kReset + Sent({"a1", "a2\x0C", "b1\x0C", "c1"}) + kFormFeed;
  bool once = true;
  // taken counts the bytes accepted so far, so 5 is the reset line and "a", and the byte refused
  // is the "1". The retry arrives with the same count; without the flag it would be refused again
  // and a second question asked.
  printer.record.onSend = [&once](size_t taken, uint8_t) {
    if (taken != 5 || !once) return PrinterStatus::kReady;
    once = false;
    return PrinterStatus::kOutOfPaper;
  };
  ui.Answer(brolaj::cmYes);
  EXPECT_EQ(Print(kAll), PrintRunEnd::kPrinted);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0), "\x03Imprimanta nu mai are h\x83rtie\r\x03LPT1\r\x03Mai \x8Cncerc\x86m ?");
  EXPECT_EQ(ui.messages()[0].flags, 0x0301);
  EXPECT_EQ(Bytes(), all) << "the refused byte went again";
  EXPECT_TRUE(printer.record.resets.empty());

  // The destination fails for good: the run ends there, the printer reset, the job ended.
  printer.record = {};
  // Six bytes are the reset line and "a1", so the line end is refused. This time the refusal is
  // permanent, and three copies are asked for to show that the remaining ones are not tried.
  printer.record.onSend = [](size_t taken, uint8_t) {
    return taken < 6 ? PrinterStatus::kReady : PrinterStatus::kIoError;
  };
  ui.Answer(brolaj::cmNo);
  EXPECT_EQ(Print(Options(brolaj::prAll, 1, 255, 3, brolaj::wpBoth)), PrintRunEnd::kPrinterFailed);
  ASSERT_EQ(ui.messages().size(), 2u) << "asked once";
  // The split after \x03 keeps the "E" out of the escape, where it would count as a hex digit.
  EXPECT_EQ(Message(1), "\x03" "Eroare la scrierea pe imprimant\x86\r\x03LPT1\r\x03Mai \x8Cncerc\x86m ?");
  EXPECT_EQ(Bytes(), all.substr(0, 6));
  // The printer was reset once, when 6 bytes had been taken. The successful retry above caused no
  // reset.
  EXPECT_EQ(printer.record.resets, (std::vector<size_t>{6}));
  EXPECT_EQ(printer.record.jobsEnded, 1);
  EXPECT_EQ(testing_support::ReadFile(dir / "lista.txt"), kThreePages);
}

TEST_F(PrintRunTest, ReportingThePrinterSaysTheStatusAndTheDestinationOnceAndGivesUp) {
  Write(kThreePages);
  printer.record.name = "/dev/usb/lp0";
  printer.record.statuses = {PrinterStatus::kNotSelected};
  ui.Answer(brolaj::cmOK);
  EXPECT_EQ(Print(kAll, PrinterTrouble::kReport), PrintRunEnd::kNotReady);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0), "\x03Imprimanta nu este selectat\x86\r\x03/dev/usb/lp0");
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
  EXPECT_EQ(Bytes(), "");

  // Not ready for the second copy: the run ends there.
  printer.record.statuses = {PrinterStatus::kReady, PrinterStatus::kReady, PrinterStatus::kOutOfPaper};
  ui.Answer(brolaj::cmOK);
  EXPECT_EQ(Print(Options(brolaj::prAll, 1, 255, 2, brolaj::wpBoth), PrinterTrouble::kReport),
            PrintRunEnd::kNotReady);
  EXPECT_EQ(Message(1), "\x03Imprimanta nu mai are h\x83rtie\r\x03/dev/usb/lp0");
  EXPECT_EQ(Bytes(), kReset + Sent({"a1", "a2\x0C", "b1\x0C", "c1"}) + kFormFeed);
  EXPECT_EQ(printer.record.jobsEnded, 1);

  // A failure in the middle of a line.
  printer.record = {};
  printer.record.name = "/dev/usb/lp0";
  printer.record.onSend = [](size_t taken, uint8_t) {
    return taken < 8 ? PrinterStatus::kReady : PrinterStatus::kIoError;
  };
  ui.Answer(brolaj::cmOK);
  EXPECT_EQ(Print(kAll, PrinterTrouble::kReport), PrintRunEnd::kPrinterFailed);
  EXPECT_EQ(Message(2), "\x03" "Eroare la scrierea pe imprimant\x86\r\x03/dev/usb/lp0");
  // Eight bytes are the reset line and "a1" with its line end. Nothing after the refused byte gets
  // through.
  EXPECT_EQ(Bytes().size(), 8u);
  EXPECT_EQ(printer.record.jobsEnded, 1);
}

TEST_F(PrintRunTest, AJobThatCannotBeginOrEndIsSaid) {
  Write(kThreePages);
  // The checks before the job pass, since no statuses are set; it is the job's start that fails.
  // That is why the result is kPrinterFailed and not kNotReady, and why the Yes leads to a second
  // attempt at starting it.
  printer.record.beginStatus = PrinterStatus::kNotSelected;
  ui.Answer(brolaj::cmYes).Answer(brolaj::cmNo);
  EXPECT_EQ(Print(kAll), PrintRunEnd::kPrinterFailed);
  ASSERT_EQ(ui.messages().size(), 2u) << "asked, retried, asked again";
  EXPECT_EQ(Message(0), "\x03Imprimanta nu este selectat\x86\r\x03LPT1\r\x03Mai \x8Cncerc\x86m ?");
  EXPECT_EQ(Bytes(), "");
  EXPECT_EQ(printer.record.jobsEnded, 0) << "no job began";

  printer.record = {};
  // A failure at the end of the job is reported with the status and the destination, without the
  // question to try again, even though this run is in asking mode.
  printer.record.endStatus = PrinterStatus::kIoError;
  ui.Answer(brolaj::cmOK);
  EXPECT_EQ(Print(kAll), PrintRunEnd::kPrinterFailed);
  EXPECT_EQ(Message(2), "\x03" "Eroare la scrierea pe imprimant\x86\r\x03LPT1");
  EXPECT_EQ(ui.messages()[2].flags, 0x0401);
}

// The file is not written at all. The job is begun and the reset code sent before the file is
// found missing, so the job still has to be ended.
TEST_F(PrintRunTest, AMissingListFileIsSaidAfterTheResetCode) {
  ui.Answer(brolaj::cmOK);
  EXPECT_EQ(Print(kAll), PrintRunEnd::kFileFailed);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0), "Nu gasesc fisierul de listare lista.txt !");
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
  EXPECT_EQ(Bytes(), kReset);
  EXPECT_EQ(printer.record.jobsEnded, 1);
}

TEST_F(PrintRunTest, AListFileThatVanishesBeforeTheNextCopyEndsTheRun) {
  Write(kThreePages);
  const std::string copy = Sent({"a1", "a2\x0C", "b1\x0C", "c1"}) + kFormFeed;
  // The count before the last byte of the first copy: 4 for the reset line plus 21 for the copy,
  // less 1, gives 24. Removing the file at that moment leaves the first copy whole and the second
  // without a file.
  const size_t lastByte = kReset.size() + copy.size() - 1;
  printer.record.onSend = [&](size_t taken, uint8_t) {
    if (taken == lastByte) std::filesystem::remove(dir / "lista.txt");
    return PrinterStatus::kReady;
  };
  ui.Answer(brolaj::cmOK);
  EXPECT_EQ(Print(Options(brolaj::prAll, 1, 255, 3, brolaj::wpBoth)), PrintRunEnd::kFileFailed);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0), "Nu gasesc fisierul de listare lista.txt !");
  EXPECT_EQ(Bytes(), kReset + copy);
  EXPECT_EQ(printer.record.jobsEnded, 1);
}

// 2000 pages of one line each, 42 bytes with the line end: more than one read of 64 KiB.
std::string LongLine(int n) {
  // Padding to 39 characters plus the form feed gives 40, and the line end makes 42. The equal
  // length lets the tests work out where a read of 65536 bytes cuts the file.
  std::string line = "linie " + std::to_string(n);
  line.resize(39, '.');
  return line + "\x0C";
}

TEST_F(PrintRunTest, AListFileThatShrinksWhileItPrintsEndsTheRunWithWhatWasRead) {
  std::string file;
  for (int n = 0; n < 2000; ++n) file += LongLine(n) + "\r\n";
  Write(file);
  printer.record.onSend = [&](size_t taken, uint8_t) {
    // At 46 bytes the first line has gone out and the first read is already in memory. The file is
    // then cut from 84000 bytes to 100, so the next read finds nothing where more was expected.
    if (taken == kReset.size() + 42) std::filesystem::resize_file(dir / "lista.txt", 100);
    return PrinterStatus::kReady;
  };
  ui.Answer(brolaj::cmOK);
  EXPECT_EQ(Print(Options(brolaj::prAll, 1, 255, 2, brolaj::wpBoth)), PrintRunEnd::kFileFailed);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0), "Fisierul de listare lista.txt s-a schimbat in timpul listarii !");
  // The first read held 65536 bytes: 1560 lines and 16 bytes of the next, then the page in
  // hand ends with its form feed.
  std::vector<std::string> lines;
  for (int n = 0; n < 1560; ++n) lines.push_back(LongLine(n));
  // 1560 lines of 42 are 65520 bytes, which leaves 16 of the 65536. This piece is printed as a
  // line, unlike after a read error.
  lines.push_back(LongLine(1560).substr(0, 16));
  lines.push_back("\x0C");
  EXPECT_EQ(Bytes(), kReset + Sent(lines));
  EXPECT_EQ(printer.record.resets.size(), 1u);
  EXPECT_EQ(printer.record.jobsEnded, 1);

  // Changed between copies: the next copy does not start.
  Write(kThreePages);
  printer.record = {};
  const std::string copy = Sent({"a1", "a2\x0C", "b1\x0C", "c1"}) + kFormFeed;
  printer.record.onSend = [&](size_t taken, uint8_t) {
    // The new content goes in while the last byte of the first copy is being sent. It is 6 bytes
    // instead of 18, and the second copy is refused without sending a byte of it.
    if (taken == kReset.size() + copy.size() - 1) testing_support::WriteFile(dir / "lista.txt", "alta\r\n");
    return PrinterStatus::kReady;
  };
  ui.Answer(brolaj::cmOK);
  EXPECT_EQ(Print(Options(brolaj::prAll, 1, 255, 2, brolaj::wpBoth)), PrintRunEnd::kFileFailed);
  EXPECT_EQ(Message(1), "Fisierul de listare lista.txt s-a schimbat in timpul listarii !");
  EXPECT_EQ(Bytes(), kReset + copy);
}

TEST_F(PrintRunTest, AReadErrorWhilePrintingIsSaidAndEndsTheRun) {
  std::string file = "\xD5\xCD\xB8\r\n";  // the top line, first: the strips read one block
  for (int n = 0; n < 2000; ++n) file += LongLine(n) + "\r\n";
  Write(file);
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  // The strips' read, the copy's first read, then the failure.
  faults.Inject({.operation = dos::Operation::kRead, .error = dos::kReadFault, .skip = 2, .pathPart = "lista"});
  // The faults apply to the file system in use from here to the end of the test. The file was
  // written before, so the skip count covers only reads made by the run.
  dos::ScopedFileSystem use(faults);
  ui.Answer(brolaj::cmOK);
  EXPECT_EQ(Print(kAll), PrintRunEnd::kFileFailed);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0), "Nu pot citi fisierul de listare lista.txt !");
  // 5 bytes of the top line and 1560 lines of 42 fit the first 65536; the line cut by the
  // failed read is not printed.
  std::vector<std::string> lines = {"\xD5\xCD\xB8"};
  for (int n = 0; n < 1560; ++n) lines.push_back(LongLine(n));
  lines.push_back("\x0C");
  EXPECT_EQ(Bytes(), kReset + Sent(lines));
  EXPECT_EQ(printer.record.jobsEnded, 1);
}

}  // namespace
