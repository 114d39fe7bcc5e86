// The CUPS destinations against a private cupsd: what the printer at the end of a raw queue
// receives, what a text queue is given, and how many pages CUPS makes of it.
#include "platform/pc/cups_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/private_cups.h"

namespace pc {
namespace {

using namespace std::string_literals;
using testing_support::LoopbackListener;
using testing_support::PrivateCups;

constexpr auto kJobTimeout = std::chrono::seconds(60);

const std::vector<std::string> kEpsonCodes = {
    "\x1B@", "\x0C", "\x1B" "0", "\x1B" "2", "\x0F", "\x12", "\x0E", "\x14", "\x1B" "4", "\x1B" "5",
    "\x1Bx0", "\x1Bx1", "\x1BS0", "\x1BT", "\x1BS1", "\x1BT", "\x1B-\x01", "\x1B-\x00"s, "", "",
    "225", "100", "120", "70", "60", "40"};

PrinterStatus Print(PrinterPort& port, const std::string& bytes) {
  if (const PrinterStatus begun = port.BeginJob({"Balanta.txt", kEpsonCodes}); begun != PrinterStatus::kReady)
    return begun;
  for (char c : bytes)
    if (const PrinterStatus sent = port.Send(uint8_t(c)); sent != PrinterStatus::kReady) return sent;
  return port.EndJob();
}

// A print run of two pages as the list engine writes it: the reset line, the start codes
// (condensed, 8 lines an inch), CP437 text and frames, a form feed after each page.
const std::string kRun = "\x1B@\r\n\x0F\x1B" "0Balan\x86\xB3\r\n\x0C\r\nPagina 2 \xC4\xC4\r\n\x0C\r\n";

TEST(CupsPort, ARawQueueGetsTheBytesExactlyAsOneJob) {
  PrivateCups cups;
  BROLAJ_REQUIRE_CUPS(cups);
  LoopbackListener printer;
  ASSERT_EQ(cups.AddQueue("matrix", printer.Uri()), "");
  std::string bytes = kRun;
  for (int i = 0; i < 256; ++i) bytes += char(i);
  CupsPort port("matrix", CupsPort::Mode::kRaw, "cups:matrix");
  EXPECT_EQ(port.Status(), PrinterStatus::kReady);
  EXPECT_EQ(Print(port, bytes), PrinterStatus::kReady);
  const auto received = printer.Receive(kJobTimeout);
  ASSERT_TRUE(received) << cups.ErrorLog();
  EXPECT_EQ(*received, bytes);
  EXPECT_TRUE(cups.WaitUntilIdle("matrix", kJobTimeout));
  EXPECT_EQ(cups.CompletedJobs("matrix"), 1);
  EXPECT_FALSE(printer.Pending());
}

TEST(CupsPort, ATextQueueGetsUtf8WithoutCodesAndRendersOnePagePerFormFeed) {
  PrivateCups cups;
  BROLAJ_REQUIRE_CUPS(cups);
  LoopbackListener printer;
  ASSERT_EQ(cups.AddQueue("text", printer.Uri()), "");
  CupsPort port("text", CupsPort::Mode::kText, "cups-text:text");
  EXPECT_EQ(Print(port, kRun), PrinterStatus::kReady);
  const auto received = printer.Receive(kJobTimeout);
  ASSERT_TRUE(received) << cups.ErrorLog();
  EXPECT_EQ(*received, "\r\nBalan\xC4\x83\xE2\x94\x82\r\n\f\r\nPagina 2 \xE2\x94\x80\xE2\x94\x80\r\n\f");
  // The start codes' page (condensed, 8 lines an inch, portrait) as the job's options.
  EXPECT_EQ(cups.LatestJobAttribute("text", "document-format-supplied"), "text/plain");
  EXPECT_EQ(cups.LatestJobAttribute("text", "cpi"), "17.14");
  EXPECT_EQ(cups.LatestJobAttribute("text", "lpi"), "8.00");
  EXPECT_EQ(cups.LatestJobAttribute("text", "orientation-requested"), "portrait");
  EXPECT_EQ(cups.LatestJobAttribute("text", "page-left"), "18");

  const auto pdf = cups.Directory() / "cups" / "out" / "balanta.pdf";
  const std::string added = cups.AddPdfQueue("pdf", pdf);
  if (!added.empty()) {
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") FAIL() << added;
    GTEST_SKIP() << added;
  }
  CupsPort rendering("pdf", CupsPort::Mode::kText, "cups-text:pdf");
  std::string threePages;
  for (int page = 1; page <= 3; ++page) threePages += "Pagina " + std::to_string(page) + "\r\n\x0C\r\n";
  EXPECT_EQ(Print(rendering, "\x1B@\r\n" + threePages), PrinterStatus::kReady);
  ASSERT_TRUE(cups.WaitUntilIdle("pdf", kJobTimeout));
  ASSERT_EQ(cups.CompletedJobs("pdf"), 1) << cups.ErrorLog();
  EXPECT_EQ(testing_support::PdfPageCount(pdf), 3);
}

TEST(CupsPort, AStoppedRejectingOrUnknownQueueIsNotSelectedAndGetsNothing) {
  PrivateCups cups;
  BROLAJ_REQUIRE_CUPS(cups);
  LoopbackListener printer;
  ASSERT_EQ(cups.AddQueue("stopped", printer.Uri()), "");
  ASSERT_EQ(cups.AddQueue("closed", printer.Uri()), "");
  ASSERT_EQ(cups.Stop("stopped"), "");
  ASSERT_EQ(cups.RejectJobs("closed"), "");
  for (const char* queue : {"stopped", "closed", "nosuchqueue"}) {
    CupsPort port(queue, CupsPort::Mode::kRaw, queue);
    EXPECT_EQ(port.Status(), PrinterStatus::kNotSelected) << queue;
    EXPECT_EQ(Print(port, kRun), PrinterStatus::kNotSelected) << queue;
    // Sent anyway, the job is refused when the run ends.
    for (char c : kRun) port.Send(uint8_t(c));
    EXPECT_EQ(port.EndJob(), PrinterStatus::kNotSelected) << queue;
  }
  // Stopped in the middle of a run: the run ends not selected, and nothing is printed.
  ASSERT_EQ(cups.AddQueue("later", printer.Uri()), "");
  CupsPort port("later", CupsPort::Mode::kRaw, "cups:later");
  EXPECT_EQ(port.BeginJob({"Balanta.txt", kEpsonCodes}), PrinterStatus::kReady);
  for (char c : kRun) EXPECT_EQ(port.Send(uint8_t(c)), PrinterStatus::kReady);
  ASSERT_EQ(cups.Stop("later"), "");
  EXPECT_EQ(port.EndJob(), PrinterStatus::kNotSelected);
  EXPECT_TRUE(cups.WaitUntilIdle("stopped", kJobTimeout));
  EXPECT_EQ(cups.CompletedJobs("stopped") + cups.CompletedJobs("closed") + cups.CompletedJobs("later"), 0);
  EXPECT_FALSE(printer.Pending());
}

TEST(CupsPort, TheDefaultDestinationIsTheServers) {
  PrivateCups cups;
  BROLAJ_REQUIRE_CUPS(cups);
  EXPECT_EQ(CupsDefaultDestination(), std::nullopt);
  LoopbackListener printer;
  ASSERT_EQ(cups.AddQueue("office", printer.Uri()), "");
  ASSERT_EQ(cups.SetDefault("office"), "");
  EXPECT_EQ(CupsDefaultDestination(), "office");
}

// The tests' CUPS_SERVER names a socket that nothing serves: no server is no printer.
TEST(CupsPort, WithoutAServerNothingIsSelected) {
  CupsPort port("any", CupsPort::Mode::kText, "cups-text:any");
  EXPECT_EQ(port.Status(), PrinterStatus::kNotSelected);
  EXPECT_EQ(Print(port, "x"), PrinterStatus::kNotSelected);
  EXPECT_EQ(CupsDefaultDestination(), std::nullopt);
}

}  // namespace
}  // namespace pc
