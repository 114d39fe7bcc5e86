// A CUPS destination as the printer port: one print run (BeginJob to EndJob) is one CUPS job.
// A raw destination gets the bytes as they were sent, for printers that speak the codes of
// the list (ESC/P); a text destination gets the run as UTF-8 text without them (text_job.h),
// with the page geometry as the job's options, and CUPS lays out the pages. The job is
// gathered in memory and submitted when the run ends, so a question in the middle of a run
// never leaves a request open on the server.
#pragma once

#include <optional>
#include <string>

#include "platform/pc/printer_port.h"

namespace pc {

// The CUPS default destination (the server's, or the user's lpoptions); none when there is
// no server or no default.
std::optional<std::string> CupsDefaultDestination();

class CupsPort : public PrinterPort {
 public:
  enum class Mode { kRaw, kText };

  // A job larger than this is refused rather than kept in memory.
  static constexpr size_t kJobMax = size_t(512) << 20;

  // `queue`: the destination's name; `name`: how messages name it.
  CupsPort(std::string queue, Mode mode, std::string name);
  // A run cut short without EndJob is still submitted, with what was sent.
  ~CupsPort() override;
  CupsPort(const CupsPort&) = delete;
  CupsPort& operator=(const CupsPort&) = delete;

  // Not selected when the destination is unknown, stopped or does not accept jobs.
  PrinterStatus Status() override;
  PrinterStatus Send(uint8_t byte) override;
  void Reset() override {}
  PrinterStatus BeginJob(const PrintJob& job) override;
  // Submits the job (nothing when nothing was sent): not selected when the destination is
  // gone or refuses it, an I/O error when the transfer fails.
  PrinterStatus EndJob() override;
  bool GathersJobs() const override { return true; }
  void DropJob() override;
  std::string Name() const override { return name_; }

 private:
  PrinterStatus Submit();

  std::string queue_;
  Mode mode_;
  std::string name_;
  bool inJob_ = false;
  PrintJob job_;
  std::string bytes_;  // the run as sent
};

}  // namespace pc
