// The printer port: where a print run sends its bytes, one at a time with the printer's
// status after each, and where it reads the status before it starts. On Linux a port is a
// destination (a device or a file, or a CUPS queue); tests use a port that records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// The printer's status as the parallel port reports it.
enum class PrinterStatus : uint8_t { kReady, kOutOfPaper, kIoError, kNotSelected };

// What a print run tells its port when it starts: a destination that prints whole jobs
// takes the name, and one that prints text without the printer's codes takes the code table
// to recognise them (the set-up's codes, in their order; empty entries are unused).
struct PrintJob {
  std::string title;
  std::vector<std::string> printerCodes;
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // The status, without sending anything.
  virtual PrinterStatus Status() = 0;
  // Sends one byte; the status after it (kReady: the byte was taken).
  virtual PrinterStatus Send(uint8_t byte) = 0;
  // The initialise pulse; a destination without that line ignores it.
  virtual void Reset() = 0;
  // A print run begins and ends. A job destination submits what was sent in between as one
  // job when the run ends, also when it was cut short (what was sent so far). The status of
  // the start or of the submission.
  virtual PrinterStatus BeginJob(const PrintJob& job) = 0;
  virtual PrinterStatus EndJob() = 0;
  // Whether the destination gathers a run and submits it only at EndJob; DropJob then
  // forgets what was sent since BeginJob without submitting it (a device keeps what it took).
  virtual bool GathersJobs() const { return false; }
  virtual void DropJob() {}
  // The destination as messages name it.
  virtual std::string Name() const = 0;
};

}  // namespace pc
