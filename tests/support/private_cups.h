// A CUPS server of the test's own, so that no test ever reaches a real printer: cupsd with
// its configuration, spool, logs and socket in a private temporary directory, CUPS_SERVER
// pointing at it while the object lives. Queues are added over IPP: raw ones (a socket://
// device that a LoopbackListener receives), and one that renders text to a PDF file through
// Debian's cups-filters. Where cupsd cannot run the test is skipped, except under CI=true,
// where that fails:
//
//   PrivateCups cups;
//   BROLAJ_REQUIRE_CUPS(cups);
//   LoopbackListener printer;
//   ASSERT_EQ(cups.AddQueue("raw", printer.Uri()), "");
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace testing_support {

class PrivateCups {
 public:
  PrivateCups();
  ~PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Whether the daemon runs; why not otherwise.
  bool Available() const { return pid_ > 0; }
  const std::string& Problem() const { return problem_; }
  const std::filesystem::path& Directory() const { return dir_.path(); }

  // Adds an enabled queue without a driver (jobs reach the device as they were sent). The
  // result is the server's complaint, empty when it worked.
  std::string AddQueue(const std::string& name, const std::string& deviceUri);
  // Adds a queue that lays out text (and other documents) as PDF into `output`.
  std::string AddPdfQueue(const std::string& name, const std::filesystem::path& output);
  std::string SetDefault(const std::string& name);
  // Pauses the queue (its state becomes stopped) or makes it refuse new jobs.
  std::string Stop(const std::string& name);
  std::string RejectJobs(const std::string& name);

  // Waits until the queue has no job left to process; false after `timeout`.
  bool WaitUntilIdle(const std::string& name, std::chrono::milliseconds timeout);
  // The jobs the queue has completed (printed).
  int CompletedJobs(const std::string& name);
  // An attribute of the queue's latest job as text ("cpi" gives "17.14"); none when the job
  // or the attribute is missing.
  std::optional<std::string> LatestJobAttribute(const std::string& name, const std::string& attribute);
  // The server's error log, to show when something went wrong.
  std::string ErrorLog() const;

 private:
  std::string Request(int operation, const std::string& name, const std::string& deviceUri = "",
                      const std::string& ppd = "");

  TempDir dir_;
  pid_t pid_ = -1;
  std::string problem_;
  std::optional<std::string> previousServer_;
};

// The number of pages pdfinfo reads in `pdf`; -1 when it cannot.
int PdfPageCount(const std::filesystem::path& pdf);

// A printer at a loopback TCP port: receives what one connection sends until it closes.
class LoopbackListener {
 public:
  LoopbackListener();
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  std::string Uri() const;  // socket://127.0.0.1:PORT
  // The bytes of the next connection, none when none came or it did not end in `timeout`.
  std::optional<std::string> Receive(std::chrono::milliseconds timeout);
  // Whether a connection is waiting, without taking it.
  bool Pending();

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace testing_support

// Skips the test when the private server does not run, and fails it instead under CI=true.
#define BROLAJ_REQUIRE_CUPS(cups)                                                               \
  do {                                                                                          \
    if (!(cups).Available()) {                                                                  \
      if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true")                  \
        FAIL() << "cupsd cannot run here, and CI needs it: " << (cups).Problem();               \
      GTEST_SKIP() << "cupsd cannot run here: " << (cups).Problem();                            \
    }                                                                                           \
  } while (false)
