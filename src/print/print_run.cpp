/*
 * Sends a list file through PrintStrips to a PrinterOutput, which leads to a printer port or to a
 * job file of the queue. RunPrint picks the destination and begins and ends the job; between the
 * two, PrintRun measures the list, sets up the strips once and opens the list again for each copy
 * it prints. Lines go from the reader into the strips, which hand them to EmitLine a page at a
 * time, so a printer failure is looked up in Cancelled() after such steps. The PrintRunEnd that
 * comes back decides whether a queue job is kept.
 */
#include "print/print_run.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/dos/file.h"
#include "print/list_file_reader.h"
#include "print/list_progress.h"
#include "print/print_dialog.h"
#include "print/print_queue.h"
#include "print/print_strips.h"
#include "print/printer_codes.h"
#include "print/printer_destination.h"
#include "print/queue_settings.h"
#include "state/module_state.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

constexpr uint16_t kErrorReport = mfError | mfOKButton;                   // 0x0401
constexpr uint16_t kStopQuestion = mfWarning | mfYesButton | mfNoButton;  // 0x0300

void SayMissing(const std::string& fileName) {
  MessageBox("Nu gasesc fisierul de listare " + fileName + " !", kErrorReport);
}
void SayUnreadable(const std::string& fileName) {
  MessageBox("Nu pot citi fisierul de listare " + fileName + " !", kErrorReport);
}
void SayChanged(const std::string& fileName) {
  MessageBox("Fisierul de listare " + fileName + " s-a schimbat in timpul listarii !", kErrorReport);
}

// Pages count from 1 by the list's own form feeds, so parity follows the position in the file, not
// any number printed on the page. A value outside the three choices prints nothing.
bool WantedPage(uint16_t whichPages, int64_t page) {
  switch (whichPages) {
    case wpBoth: return true;
    case wpOdd: return page % 2 == 1;
    case wpEven: return page % 2 == 0;
    default: return false;
  }
}

int32_t Clamped(int64_t n) { return int32_t(std::min<int64_t>(n, std::numeric_limits<int32_t>::max())); }

// One print run on an open printer whose job has begun.
class PrintRun {
 public:
  PrintRun(const std::string& fileName, const PrintOptionsRecord& options, PrinterOutput& printer,
           PrinterTrouble trouble)
      : fileName_(fileName),
        options_(options),
        printer_(printer),
        trouble_(trouble),
        formFeed_(PrinterCodes[pcFormFeed]),
        strips_(PrinterCodes, LoadFrameSet(SuiteRoot + "CONFIG.LST\\Grafica.dat"),
                [this](const std::string& line) { printer_.EmitLine(line); }) {}

  // The order matters: the reset code goes out before any text, and size_ must be known before
  // PrepareStrips and PrintCopy use it as their byte limit. Taken once, it is also what every copy
  // is checked against.
  PrintRunEnd Run() {
    printer_.EmitLine(PrinterCodes[pcInitialise]);
    if (printer_.Cancelled()) return PrintRunEnd::kPrinterFailed;
    {
      dos::File file;
      if (file.Open(fileName_, dos::OpenMode::kRead) != dos::kOk) {
        SayMissing(fileName_);
        return PrintRunEnd::kFileFailed;
      }
      if (file.Size(size_) != dos::kOk) {
        SayUnreadable(fileName_);
        return PrintRunEnd::kFileFailed;
      }
    }
    if (strips_.PrepareStrips(fileName_, (options_.Centred & 1) != 0, size_) != dos::kOk) {
      SayUnreadable(fileName_);
      return PrintRunEnd::kFileFailed;
    }
    strips_.SetMarginAfterText(options_.WhichPages == wpEven);
    for (int copy = 1; copy <= options_.Copies; ++copy) {
      // Asked again before each copy. With kReport a printer that is not ready ends the run;
      // otherwise only this copy is passed over and the next one asks anew.
      if (!printer_.CheckPrinter()) {
        if (trouble_ == PrinterTrouble::kReport) return PrintRunEnd::kNotReady;
        continue;  // the user chose to skip this copy
      }
      if (const PrintRunEnd end = PrintCopy(copy); end != PrintRunEnd::kPrinted) return end;
    }
    strips_.FreeStrips();
    return PrintRunEnd::kPrinted;
  }

 private:
  // An empty code must be ruled out first: find("") succeeds on any line, so every line would
  // count as the end of a page.
  bool HoldsFormFeed(const std::string& line) const {
    return !formFeed_.empty() && line.find(formFeed_) != std::string::npos;
  }

  // The page in hand printed with its form feed, as when the user stops the run.
  PrintRunEnd Stop(PrintRunEnd end) {
    // BufferLine already prints the page when it sees the form feed code; the PrintPage after it
    // has work only when that code is empty. A cancelled printer outranks the `end` passed in.
    strips_.BufferLine(formFeed_);
    strips_.PrintPage();
    printer_.ResetPrinter();
    return printer_.Cancelled() ? PrintRunEnd::kPrinterFailed : end;
  }

  PrintRunEnd PrintCopy(int copy) {
    const int64_t first = options_.Range == prPartial ? options_.FromPage : 1;
    // With pages 3 to 5 asked, pages 1 and 2 are still read to count their form feeds, and the
    // loop stops once page reaches 6. A full run has no upper bound and ends at the end of the
    // file.
    const int64_t last = options_.Range == prPartial ? options_.ToPage : std::numeric_limits<int64_t>::max();
    ListFileReader reader;
    if (reader.Open(fileName_, size_) != dos::kOk) {
      SayMissing(fileName_);
      return PrintRunEnd::kFileFailed;
    }
    int64_t sizeNow = 0;
    if (reader.Size(sizeNow) != dos::kOk) {
      SayUnreadable(fileName_);
      return PrintRunEnd::kFileFailed;
    }
    // The strip geometry was measured on a list of size_ bytes, so a list of another length is
    // refused before any of its lines is buffered.
    if (sizeNow != size_) {
      SayChanged(fileName_);
      return PrintRunEnd::kFileFailed;
    }
    std::unique_ptr<ListProgress> progress =
        OpenDesktopProgress("Exemplar " + std::to_string(copy) + "-" + fileName_ + "...", Clamped(size_));
    int64_t page = 1;
    bool lastHeldFormFeed = false;
    std::string line;
    while (page <= last) {
      const ListFileReader::Result read = reader.Next(line);
      if (read == ListFileReader::Result::kError) {
        progress.reset();
        const PrintRunEnd end = Stop(PrintRunEnd::kFileFailed);
        SayUnreadable(fileName_);
        return end;
      }
      if (read == ListFileReader::Result::kEnd) {
        // Reaching the end early means the list became shorter during the copy. The progress
        // window goes first, then the page in hand is printed, and only then does the message
        // appear.
        if (reader.BytesRead() == size_) break;
        progress.reset();
        const PrintRunEnd end = Stop(PrintRunEnd::kFileFailed);
        SayChanged(fileName_);
        return end;
      }
      if (line.empty()) line = " ";
      const bool formFeed = HoldsFormFeed(line);
      if (page >= first) {
        // Without a progress window the question is never asked. An answer other than Yes carries
        // on with this same line, so nothing is lost from the page.
        if (progress && !progress->Step(Clamped(int64_t(line.size()) + 2)) &&
            MessageBox("\x03Intrerup listarea ?", kStopQuestion) == cmYes) {
          reader.Close();
          progress.reset();
          return Stop(PrintRunEnd::kInterrupted);
        }
        if (WantedPage(options_.WhichPages, page)) strips_.BufferLine(line);
        if (printer_.Cancelled()) return PrintRunEnd::kPrinterFailed;
      }
      // Kept for every line read, also those outside the range or of the wrong parity, because the
      // test after the loop is about the last line read.
      lastHeldFormFeed = formFeed;
      if (formFeed) ++page;
    }
    // A list ending in plain text gets the form feed that closes its last page; one whose last
    // line already holds the code gets no second one, which would feed a blank sheet.
    if (!lastHeldFormFeed) strips_.BufferLine(formFeed_);
    // Without a form feed code no line ends a page: what the strips hold ends the copy.
    strips_.PrintPage();
    return printer_.Cancelled() ? PrintRunEnd::kPrinterFailed : PrintRunEnd::kPrinted;
  }

  const std::string fileName_;
  // A copy, so a change to the global PrintOptions does not reach a run under way.
  const PrintOptionsRecord options_;
  PrinterOutput& printer_;
  const PrinterTrouble trouble_;
  const std::string formFeed_;
  // Its emitter captures `this`, so a PrintRun must stay where it was built; a copy would still
  // emit through the first object.
  PrintStrips strips_;
  int64_t size_ = 0;
};

}  // namespace

PrintRunEnd RunPrint(const std::string& fileName, const PrintOptionsRecord& options, PrinterTrouble trouble) {
  if (PrintQueueOn) {
    OpenPrintJob();
    if (JobName.empty()) return PrintRunEnd::kPrinterFailed;
    // PrinterOutput is built on a port even for the queue. This one answers kNotSelected to every
    // request and serves to carry the job's name.
    const std::unique_ptr<pc::PrinterPort> named = UnavailablePort(JobName);
    PrinterOutput job = PrinterOutput::IntoQueue(*named, trouble);
    const PrintRunEnd end = PrintRun(fileName, options, job, trouble).Run();
    // A finished or interrupted run is queued as written; one whose list file or job file
    // failed is dropped rather than printed half.
    if (end == PrintRunEnd::kPrinted || end == PrintRunEnd::kInterrupted) QueuePrintJob(fileName);
    else AbandonPrintJob();
    if (end == PrintRunEnd::kPrinterFailed) {
      PrintQueueOn = false;
      MessageBox("Eroare de acces la PrintManager ! b", kErrorReport);
    }
    return end;
  }
  const std::unique_ptr<pc::PrinterPort> port = OpenPrinterPort(fileName);
  PrinterOutput printer(*port, trouble);
  // Checked before BeginJob, so a printer that is not ready leaves no job to end.
  if (!printer.CheckPrinter()) return PrintRunEnd::kNotReady;
  if (!printer.BeginJob({fileName, std::vector<std::string>(PrinterCodes.begin(), PrinterCodes.end())})) {
    return PrintRunEnd::kPrinterFailed;
  }
  PrintRunEnd end = PrintRun(fileName, options, printer, trouble).Run();
  // EndJob stands first in the condition so that it runs however the copies ended; its failure
  // turns even a good run into kPrinterFailed.
  if (!printer.EndJob() && end != PrintRunEnd::kPrinterFailed) end = PrintRunEnd::kPrinterFailed;
  return end;
}

void PrintListFile(const std::string& fileName) {
  if (RunPrintDialog(fileName)) RunPrint(fileName, PrintOptions, PrinterTrouble::kAsk);
}

}  // namespace brolaj
