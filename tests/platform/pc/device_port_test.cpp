/*
 * Checks DevicePort on files, FIFOs and /dev/full: which bytes arrive, and which PrinterStatus
 * reports each failure. Send may accept a byte before it is written, so a failure can surface
 * later, at Status or EndJob, which push out what is held. The FIFO tests keep the reading end in
 * the test itself, to decide when the device takes bytes, stops or disappears.
 */
#include "platform/pc/device_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Stops at the first byte refused. kReady means only that the port accepted the bytes, so callers
// follow it with Status or EndJob to learn whether they were written.
PrinterStatus SendAll(PrinterPort& port, const std::string& bytes) {
  for (char c : bytes)
    if (const PrinterStatus status = port.Send(uint8_t(c)); status != PrinterStatus::kReady) return status;
  return PrinterStatus::kReady;
}

// Every byte value, so that nothing is translated on the way.
std::string AllBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += char(i);
  return bytes;
}

TEST(DevicePort, AFileGetsTheBytesAppendedAsSent) {
  TempDir dir;
  WriteFile(dir / "out.prn", "before\n");
  DevicePort port((dir / "out.prn").string(), "out.prn", true);
  EXPECT_EQ(port.BeginJob({}), PrinterStatus::kReady);
  // 256 + 10000 + 1 = 10257 bytes: each value once, then a long stretch, then a form feed at the
  // end.
  const std::string run = AllBytes() + std::string(10000, 'x') + "\x0C";
  EXPECT_EQ(SendAll(port, run), PrinterStatus::kReady);
  EXPECT_EQ(port.EndJob(), PrinterStatus::kReady);
  EXPECT_EQ(ReadFile(dir / "out.prn"), "before\n" + run);

  // A file named but not there yet is made, when the port may do so.
  DevicePort fresh((dir / "new.prn").string(), "new.prn", true);
  // No BeginJob comes first here: Send alone is enough to open the port and make the file.
  EXPECT_EQ(SendAll(fresh, "ab"), PrinterStatus::kReady);
  EXPECT_EQ(fresh.EndJob(), PrinterStatus::kReady);
  EXPECT_EQ(ReadFile(dir / "new.prn"), "ab");
}

TEST(DevicePort, WhatCannotBeOpenedIsNotSelectedAndNothingIsMade) {
  TempDir dir;
  fs::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  const std::string cases[] = {
      (dir / "missing" / "out.prn").string(),  // a directory that is not there
      (dir / "folder").string(),               // a directory
      (dir / "fifo").string(),                 // a FIFO that nobody reads: no wait
      "/dev/brolaj-no-such-printer",           // a device that is not there is never made
  };
  for (const std::string& path : cases) {
    DevicePort port(path, path, true);
    // The clock covers all four calls, so an open that waits for the FIFO's reader breaks the
    // limit.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.Status(), PrinterStatus::kNotSelected) << path;
    EXPECT_EQ(port.BeginJob({}), PrinterStatus::kNotSelected) << path;
    EXPECT_EQ(port.Send('x'), PrinterStatus::kNotSelected) << path;
    EXPECT_EQ(port.EndJob(), PrinterStatus::kReady) << path;  // nothing was taken
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << path;
  }
  EXPECT_FALSE(fs::exists("/dev/brolaj-no-such-printer"));
  EXPECT_FALSE(fs::exists(dir / "missing"));
  // With the last flag false the same kind of path is not selected, and even asking for the status
  // must not leave an empty file.
  DevicePort noCreate((dir / "absent.prn").string(), "absent.prn", false);
  EXPECT_EQ(noCreate.Status(), PrinterStatus::kNotSelected);
  EXPECT_FALSE(fs::exists(dir / "absent.prn"));
}

TEST(DevicePort, AFullDiskIsOutOfPaper) {
  DevicePort port("/dev/full", "/dev/full", false);
  EXPECT_EQ(port.Status(), PrinterStatus::kReady);
  EXPECT_EQ(SendAll(port, "page\r\n"), PrinterStatus::kReady);  // taken, written in pieces
  // Status tries to write the held bytes, and the full device turns that into kOutOfPaper. The
  // bytes remain unwritten, so EndJob reports the same.
  EXPECT_EQ(port.Status(), PrinterStatus::kOutOfPaper);
  EXPECT_EQ(port.EndJob(), PrinterStatus::kOutOfPaper);
}

TEST(DevicePort, AReaderThatGoesAwayIsAnIoErrorNotASignal) {
  TempDir dir;
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // O_NONBLOCK lets the reading end open before there is a writer, and makes later reads return
  // instead of waiting.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  DevicePort port(fifo.string(), "fifo", false);
  EXPECT_EQ(SendAll(port, "first"), PrinterStatus::kReady);
  // This call pushes the five bytes into the FIFO; the read below could otherwise find it empty.
  EXPECT_EQ(port.Status(), PrinterStatus::kReady);
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 5);
  EXPECT_EQ(std::string(got, 5), "first");
  ::close(reader);
  EXPECT_EQ(SendAll(port, "second"), PrinterStatus::kReady);
  // The bytes were accepted after the reader closed, and writing them now fails with EPIPE. An
  // unhandled SIGPIPE would end the whole test process here.
  EXPECT_EQ(port.EndJob(), PrinterStatus::kIoError);
}

// A printer that stops taking bytes is not selected once the port's patience is over; what
// it did not take is sent when the run tries again, once and in order.
TEST(DevicePort, ADeviceThatStopsTakingIsNotSelectedAndARetrySendsTheRest) {
  TempDir dir;
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int capacity = fcntl(reader, F_GETPIPE_SZ);
  ASSERT_GT(capacity, 0);
  // A patience of 200 ms keeps the wait on the full pipe short.
  DevicePort port(fifo.string(), "fifo", false, std::chrono::milliseconds(200));
  std::string sent;
  PrinterStatus status = PrinterStatus::kReady;
  // Four times the pipe's capacity is more than enough to fill it, and ends the loop if the port
  // never refuses. For a pipe of 65536 bytes the limit is 262144.
  while (status == PrinterStatus::kReady && sent.size() < size_t(capacity) * 4) {
    // The letters cycle with the count of accepted bytes, so a lost, repeated or misplaced piece
    // shows up in the final comparison.
    const char c = char('a' + sent.size() % 26);
    status = port.Send(uint8_t(c));
    // The refused byte is not counted as sent, so the port must not deliver it later either.
    if (status == PrinterStatus::kReady) sent += c;
  }
  EXPECT_EQ(status, PrinterStatus::kNotSelected);
  std::string received;
  char buffer[65536];
  // Empties the pipe to make room for the retry. The port still holds its writing end, so the
  // empty pipe gives -1, which ends the loop.
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, size_t(n));
  // The retry: EndJob writes what the port still held, and the second loop collects it behind the
  // first part.
  EXPECT_EQ(port.EndJob(), PrinterStatus::kReady);
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, size_t(n));
  ::close(reader);
  EXPECT_EQ(received, sent);
}

}  // namespace
}  // namespace pc
