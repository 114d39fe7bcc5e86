/*
 * Gathers the bytes of a print run in memory and hands them to CUPS as one job when the run ends.
 * BeginJob, Send and EndJob share the open-run flag and the byte buffer; Submit then looks the
 * destination up, converts the bytes if the mode is text, and creates, fills and finishes the job
 * in that order. The destination is looked up afresh for each status, so a change on the server
 * shows at the next call.
 */
#include "platform/pc/cups_port.h"

#include <cups/cups.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "platform/pc/text_job.h"
#include "platform/text/cp437.h"

namespace pc {
namespace {

// Pieces written to the server per request write.
constexpr size_t kWriteChunk = 64 * 1024;

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

Dest FindDestination(const std::string& queue) {
  // A null name asks CUPS for the default destination, so an empty queue name selects it.
  return Dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(), nullptr));
}

// Ready when the destination exists, is not stopped and accepts jobs.
PrinterStatus DestinationStatus(const cups_dest_t* dest) {
  if (!dest) return PrinterStatus::kNotSelected;
  // Options are strings and may be absent; a destination that reports neither one counts as ready.
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  if (state && std::string_view(state) == "5") return PrinterStatus::kNotSelected;  // IPP_PSTATE_STOPPED
  if (accepting && std::string_view(accepting) == "false") return PrinterStatus::kNotSelected;
  return PrinterStatus::kReady;
}

std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

class Options {
 public:
  ~Options() { cupsFreeOptions(count_, options_); }
  // Adding an option may move the array and change its count, so both members are updated together
  // for the destructor to free.
  void Add(const char* name, const std::string& value) { count_ = cupsAddOption(name, value.c_str(), count_, &options_); }
  int count() const { return count_; }
  cups_option_t* options() const { return options_; }

 private:
  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

// A job that fails after its creation is cancelled, so nothing half-sent prints.
PrinterStatus Abandon(const std::string& queue, int jobId) {
  cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), jobId, 0);
  return PrinterStatus::kIoError;
}

}  // namespace

std::optional<std::string> CupsDefaultDestination() {
  const Dest dest = FindDestination("");
  if (!dest || !dest->name) return std::nullopt;
  return std::string(dest->name);
}

CupsPort::CupsPort(std::string queue, Mode mode, std::string name)
    : queue_(std::move(queue)), mode_(mode), name_(std::move(name)) {}

CupsPort::~CupsPort() {
  if (inJob_) EndJob();
}

PrinterStatus CupsPort::Status() { return DestinationStatus(FindDestination(queue_).get()); }

PrinterStatus CupsPort::Send(uint8_t byte) {
  // The status of this implicit start is not returned: bytes are gathered even while the
  // destination is not ready, and Submit checks it again.
  if (!inJob_) BeginJob(PrintJob{});
  // The refused byte is not kept, but the earlier ones stay and EndJob submits them unless DropJob
  // comes first.
  if (bytes_.size() >= kJobMax) return PrinterStatus::kIoError;
  bytes_ += char(byte);
  return PrinterStatus::kReady;
}

PrinterStatus CupsPort::BeginJob(const PrintJob& job) {
  if (inJob_) EndJob();
  inJob_ = true;
  job_ = job;
  bytes_.clear();
  return Status();
}

PrinterStatus CupsPort::EndJob() {
  if (!inJob_) return Status();
  inJob_ = false;
  const PrinterStatus submitted = bytes_.empty() ? Status() : Submit();
  bytes_.clear();
  // Clearing alone may keep the capacity, which can reach hundreds of megabytes after a large run.
  bytes_.shrink_to_fit();
  return submitted;
}

void CupsPort::DropJob() {
  inJob_ = false;
  bytes_.clear();
  bytes_.shrink_to_fit();
}

PrinterStatus CupsPort::Submit() {
  const Dest dest = FindDestination(queue_);
  if (const PrinterStatus status = DestinationStatus(dest.get()); status != PrinterStatus::kReady) return status;
  Options options;
  std::string document;
  const char* format = CUPS_FORMAT_RAW;
  if (mode_ == Mode::kText) {
    TextJob text(job_.printerCodes);
    for (char c : bytes_) text.Put(uint8_t(c));
    // Finish must come before Geometry and Text, since bytes that could still begin a code are
    // held back until then.
    text.Finish();
    const TextPageGeometry page = text.Geometry();
    // A set-up of 80 characters a line in portrait at normal pitch gives 80 / ((595 - 36) / 72),
    // sent as "10.30".
    options.Add("cpi", Decimal(page.charactersPerInch));
    options.Add("lpi", Decimal(page.linesPerInch));
    options.Add("orientation-requested", page.landscape ? "4" : "3");
    for (const char* margin : {"page-left", "page-right", "page-top", "page-bottom"})
      options.Add(margin, std::to_string(page.marginPoints));
    document = text.Text();
    format = CUPS_FORMAT_TEXT;
  } else {
    document = std::move(bytes_);
  }
  const std::string title = job_.title.empty() ? "brolaj" : text::Cp437ToUtf8(job_.title);
  const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, queue_.c_str(), title.c_str(), options.count(), options.options());
  // Job id 0 means that no job was created, so there is nothing to cancel.
  if (jobId == 0) {
    const ipp_status_t error = cupsLastError();
    return error == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS || error == IPP_STATUS_ERROR_NOT_FOUND ||
                   error == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
               ? PrinterStatus::kNotSelected
               : PrinterStatus::kIoError;
  }
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue_.c_str(), jobId, title.c_str(), format, 1) != HTTP_STATUS_CONTINUE)
    return Abandon(queue_, jobId);
  // A document of 150000 bytes goes out as pieces of 65536, 65536 and 18928.
  for (size_t done = 0; done < document.size(); done += kWriteChunk) {
    const size_t piece = std::min(kWriteChunk, document.size() - done);
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, document.data() + done, piece) != HTTP_STATUS_CONTINUE) {
      // The open request is ended before Abandon sends the cancellation over the same connection.
      cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.c_str());
      return Abandon(queue_, jobId);
    }
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
    return Abandon(queue_, jobId);
  return PrinterStatus::kReady;
}

}  // namespace pc
