// PrinterOutput: a print run's lines on their way to the printer port. A line goes out byte
// by byte, then CR LF, and the port's status after each byte decides: ready goes on; out of
// paper, an I/O error or a printer not selected asks whether to try the byte again, and a
// refusal resets the printer and drops the output from there on (Cancelled). Before a run
// and before each copy the printer's status is checked, asking to retry while it is not
// ready.
//
// The module asks the user; the command-line balance asks nobody: it says the status and the
// destination once, and gives up.
#pragma once

#include <string>
#include <string_view>

#include "platform/pc/printer_port.h"

namespace brolaj {

enum class PrinterTrouble { kAsk, kReport };

// The status as messages say it ("Imprimanta nu mai are h\x83rtie").
std::string PrinterStatusText(pc::PrinterStatus status);
// CheckPrinter's question, naming the destination tried in lines that fit the message box.
std::string PrinterNotReadyQuestion(const std::string& destination);

class PrinterOutput {
 public:
  PrinterOutput(pc::PrinterPort& port, PrinterTrouble trouble) : port_(port), trouble_(trouble) {}
  // A run into the open job of the print queue (print_queue.h): the printer counts as
  // ready, its reset is left to the station that prints the job, and a line that cannot be
  // written to the job ends the run as a port failure does. `port` only names it.
  static PrinterOutput IntoQueue(pc::PrinterPort& port, PrinterTrouble trouble) {
    PrinterOutput output(port, trouble);
    output.queued_ = true;
    output.ready_ = true;
    return output;
  }

  // Reads the status and, while the printer is not ready, asks whether to look again.
  // Gives PrinterReady.
  bool CheckPrinter();
  // The text, then CR LF, sent to the port; nothing while the printer is not ready.
  void PrintLine(std::string_view text);
  // The printer's initialise pulse.
  void ResetPrinter() {
    if (!queued_) port_.Reset();
  }
  // One line to the destination of the run: the open print job when the run goes into the
  // queue, else the printer port.
  void EmitLine(std::string_view text);

  // The run's job begins and ends at the port; a failed start is asked about as a failed
  // byte is, a failed end is said. False when the job did not begin or did not end well.
  bool BeginJob(const pc::PrintJob& job);
  bool EndJob();

  bool PrinterReady() const { return ready_; }
  // A failure of the port was not retried: the run is to end.
  bool Cancelled() const { return cancelled_; }

 private:
  // The status and the destination, for a message box.
  std::string StatusMessage(pc::PrinterStatus status) const;
  // The status said; true when the user wants the same again.
  bool Retry(pc::PrinterStatus status);

  pc::PrinterPort& port_;
  PrinterTrouble trouble_;
  bool queued_ = false;
  bool ready_ = false;
  bool cancelled_ = false;
};

}  // namespace brolaj
