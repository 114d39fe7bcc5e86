// The consolidated balance printed on a private CUPS server's raw queue, named by the suite's
// "PrnPort.dat": "~P~rint" (command 211) in the running module sends the whole job (the reset
// code, every page of the printer form in its strips, the closing form feed) exactly as a
// recording port receives it, and a text queue gets the same pages as UTF-8 without the codes,
// rendered one page per form feed; brolaj-balance --print does the same without a terminal,
// and a stopped or unknown queue ends it with exit status 1 and the status naming the queue.
#include <chrono>
#include <cstdlib>
#include <string>

#include "app/print_command_fixture.h"
#include "platform/text/cp437.h"
#include "support/private_cups.h"
#include "support/recording_printer.h"

namespace {

using namespace shell_test;
using testing_support::LoopbackListener;
using testing_support::PrivateCups;

// Limits the waits in Receive and WaitUntilIdle, so a job that never arrives ends in a failed
// assertion and not in an endless wait.
constexpr auto kJobTimeout = std::chrono::seconds(60);

class PrintCupsCommandTest : public PrintCommandFixture {
 protected:
  // Replaces the destination in the suite root, so one test can move from queue to queue. It must
  // come before the run that is meant to use the new setting.
  void PrintTo(const std::string& setting) {
    testing_support::WriteFile(dir / "demo" / "PrnPort.dat", setting + "\r\n");
  }

  // A fixture object is built for each test, so the counts of completed jobs below start from
  // nothing.
  PrivateCups cups;
};

// Prints twice with the same keys, first to the queue and then to a recorder, and compares the two
// byte for byte. The second run gives the reference, so nothing here depends on the exact text of
// the demo's balance.
TEST_F(PrintCupsCommandTest, TheModuleSendsTheWholeBalanceToTheRawQueueAsARecordingPortGetsIt) {
  BROLAJ_REQUIRE_CUPS(cups);
  LoopbackListener printer;
  ASSERT_EQ(cups.AddQueue("matrix", printer.Uri()), "");
  PrintTo("cups:matrix");
  PrintBalance([&] { screen.Key(kbEnter); });
  const auto received = printer.Receive(kJobTimeout);
  ASSERT_TRUE(received) << cups.ErrorLog();
  EXPECT_TRUE(ui.messages().empty());
  const std::string file = testing_support::ReadFile(F0() / "Balanta.txt");
  const int pages = Count(file, "pag.");
  ASSERT_GT(pages, 1);
  EXPECT_TRUE(received->starts_with("\x1B\x40\r\n")) << "the reset code first";
  EXPECT_TRUE(received->ends_with("\x0C\r\n")) << "the closing form feed last";
  // The slash ends the number, so page 1 is not taken as found because of "pag.10/" or, with a
  // longer number, "pag.1" inside "pag.12/".
  for (int page = 1; page <= pages; ++page)
    EXPECT_NE(received->find("pag." + std::to_string(page) + "/"), std::string::npos) << "page " << page;
  // With 3 pages in 2 strips there are 6 form feeds, and 6 % 3 is 0. One strip a page would also
  // pass this line, so the next one asks for more form feeds than pages.
  EXPECT_EQ(Count(*received, "\x0C") % pages, 0) << "each page in the same number of strips";
  EXPECT_GT(Count(*received, "\x0C"), pages) << "in strips";
  // The listener can have all the bytes before the server has marked the job as completed, so the
  // count is read after the queue is idle.
  ASSERT_TRUE(cups.WaitUntilIdle("matrix", kJobTimeout));
  EXPECT_EQ(cups.CompletedJobs("matrix"), 1) << "one job";
  EXPECT_FALSE(printer.Pending());

  // The same run on a port that records.
  testing_support::RecordingPrinter recording;
  // PrnPort.dat still names the queue; the recorder takes the pages while it is in scope. Declared
  // any earlier, it would have taken the first run's job as well.
  PrintBalance([&] { screen.Key(kbEnter); });
  EXPECT_EQ(recording.record.jobsEnded, 1);
  EXPECT_EQ(recording.record.bytes, *received);
}

TEST_F(PrintCupsCommandTest, ATextQueueGetsTheBalancesPagesAsUtf8AndRendersOnePagePerFormFeed) {
  BROLAJ_REQUIRE_CUPS(cups);
  std::string raw;
  {
    // The block ends the recorder's life before the queue runs below, which would otherwise print
    // into it and leave the listener waiting.
    testing_support::RecordingPrinter recording;
    PrintBalance([&] { screen.Key(kbEnter); });
    raw = recording.record.bytes;
  }
  // Counts strips and not pages of the report: each strip has its own form feed, and this number
  // is what the text and the PDF must both match.
  const int formFeeds = Count(raw, "\x0C");
  ASSERT_GT(formFeeds, 1);

  LoopbackListener printer;
  ASSERT_EQ(cups.AddQueue("text", printer.Uri()), "");
  PrintTo("cups-text:text");
  PrintBalance([&] { screen.Key(kbEnter); });
  const auto received = printer.Receive(kJobTimeout);
  ASSERT_TRUE(received) << cups.ErrorLog();
  const std::string& text = *received;
  // DecodeUtf8 moves `at` past the character it reads, which is what ends the loop; `start` keeps
  // the old position for the messages.
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    const auto ch = text::DecodeUtf8(text, at);
    ASSERT_TRUE(ch) << "not UTF-8 at " << start;
    EXPECT_TRUE(*ch >= 0x20 || *ch == '\r' || *ch == '\n' || *ch == '\f') << "a control byte " << int(*ch) << " at " << start;
  }
  EXPECT_EQ(Count(text, "\f"), formFeeds) << "a page break for every form feed";
  for (const char* shared : {"pag.", " TOTAL GENERAL", "FIRMA NECONFIGURATA"})
    EXPECT_EQ(Count(text, shared), Count(raw, shared)) << shared;
  // The sign is one byte in code page 437 and three in UTF-8, but Count counts whole occurrences,
  // so the two numbers compare directly.
  EXPECT_EQ(Count(text, "═"), Count(raw, "\xCD")) << "the frames drawn as the screen draws them";
  EXPECT_TRUE(ui.messages().empty());

  const auto pdf = cups.Directory() / "cups" / "out" / "balanta.pdf";
  const std::string added = cups.AddPdfQueue("pdf", pdf);
  // An empty string means the queue was added. Otherwise the text checks above have already run,
  // and the PDF part fails where CI is "true" and is skipped elsewhere.
  if (!added.empty()) {
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") FAIL() << added;
    GTEST_SKIP() << added;
  }
  PrintTo("cups-text:pdf");
  PrintBalance([&] { screen.Key(kbEnter); });
  ASSERT_TRUE(cups.WaitUntilIdle("pdf", kJobTimeout));
  ASSERT_EQ(cups.CompletedJobs("pdf"), 1) << cups.ErrorLog();
  EXPECT_EQ(testing_support::PdfPageCount(pdf), formFeeds) << "one printed page per form feed";
}

TEST_F(PrintCupsCommandTest, BrolajBalancePrintSendsTheSameBytesAndSaysAQueueThatCannotPrint) {
  BROLAJ_REQUIRE_CUPS(cups);
  LoopbackListener printer;
  ASSERT_EQ(cups.AddQueue("matrix", printer.Uri()), "");
  PrintTo("cups:matrix");
  std::string err;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--print"}, {"--print", "--pages", "2-3", "--odd", "--copies=2"}}) {
    std::string expected;
    {
      // Gets the expected bytes for these arguments from the program itself. The recorder must be
      // gone before the second call, which has to reach the queue.
      testing_support::RecordingPrinter recording;
      ASSERT_EQ(Program(args, err), brolaj::kBalanceExitWritten) << err;
      expected = recording.record.bytes;
    }
    ASSERT_FALSE(printer.Pending()) << "the recording run reached no queue";
    EXPECT_EQ(Program(args, err), brolaj::kBalanceExitWritten) << err;
    EXPECT_EQ(err, "");
    const auto received = printer.Receive(kJobTimeout);
    ASSERT_TRUE(received) << cups.ErrorLog();
    EXPECT_EQ(*received, expected) << args.size();
  }
  ASSERT_TRUE(cups.WaitUntilIdle("matrix", kJobTimeout));
  // One job for each of the two argument sets; the recording runs add none.
  EXPECT_EQ(cups.CompletedJobs("matrix"), 2);

  // A stopped queue and an unknown one give the same status and message, so the queue's name at
  // the end is what tells them apart.
  ASSERT_EQ(cups.Stop("matrix"), "");
  EXPECT_EQ(Program({"--print"}, err), brolaj::kBalanceExitRefused);
  EXPECT_EQ(err, "brolaj-balance: Eroare: Imprimanta nu este selectată / cups:matrix\n");
  PrintTo("cups:nosuch");
  EXPECT_EQ(Program({"--print"}, err), brolaj::kBalanceExitRefused);
  EXPECT_EQ(err, "brolaj-balance: Eroare: Imprimanta nu este selectată / cups:nosuch\n");
  EXPECT_EQ(cups.CompletedJobs("matrix"), 2) << "nothing more printed";
  EXPECT_FALSE(printer.Pending());
}

}  // namespace
