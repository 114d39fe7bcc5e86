#include "print/printer_output.h"

#include "print/print_queue.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

constexpr uint16_t kRetryQuestion = mfError | mfYesButton | mfNoButton;  // 0x0301

// The columns of text in the module's message box: a longer line would wrap there and push
// the question below the box's last row.
constexpr size_t kBoxTextWidth = 35;

std::string DestinationLine(const std::string& destination) {
  return destination.empty() ? std::string() : "\x03" + destination;
}

// The destination as centred lines that fit the message box, a long one (a path, the files
// tried) broken after a space, a comma or a slash where it can.
std::string DestinationLines(std::string_view destination) {
  std::string lines;
  while (!destination.empty()) {
    size_t cut = destination.size();
    if (cut > kBoxTextWidth) {
      const size_t separator = destination.substr(0, kBoxTextWidth).find_last_of(" ,/");
      cut = separator == std::string_view::npos || separator == 0 ? kBoxTextWidth : separator + 1;
    }
    std::string_view piece = destination.substr(0, cut);
    while (piece.ends_with(' ')) piece.remove_suffix(1);
    lines += (lines.empty() ? "\x03" : "\r\x03") + std::string(piece);
    destination.remove_prefix(cut);
    while (destination.starts_with(' ')) destination.remove_prefix(1);
  }
  return lines;
}

}  // namespace

std::string PrinterStatusText(pc::PrinterStatus status) {
  switch (status) {
    case pc::PrinterStatus::kReady: return "Imprimanta este preg\x86tit\x86";
    case pc::PrinterStatus::kOutOfPaper: return "Imprimanta nu mai are h\x83rtie";
    case pc::PrinterStatus::kIoError: return "Eroare la scrierea pe imprimant\x86";
    case pc::PrinterStatus::kNotSelected: return "Imprimanta nu este selectat\x86";
  }
  return "Imprimanta nu r\x86spunde";
}

std::string PrinterNotReadyQuestion(const std::string& destination) {
  return "\x03Imprimanta nu este preg\x86tit\x86...\r" + DestinationLines(destination) + "\r\x03Mai \x8Cncerc\x86m ?";
}

std::string PrinterOutput::StatusMessage(pc::PrinterStatus status) const {
  const std::string destination = port_.Name();
  if (destination.empty()) return "\x03" + PrinterStatusText(status);
  // The module's box takes the destination in lines that fit it; a line of text takes it whole.
  return "\x03" + PrinterStatusText(status) + "\r" +
         (trouble_ == PrinterTrouble::kAsk ? DestinationLines(destination) : DestinationLine(destination));
}

bool PrinterOutput::Retry(pc::PrinterStatus status) {
  if (trouble_ == PrinterTrouble::kReport) {
    MessageBox(StatusMessage(status), mfError | mfOKButton);
    return false;
  }
  return MessageBox(StatusMessage(status) + "\r\x03Mai \x8Cncerc\x86m ?", kRetryQuestion) == cmYes;
}

void PrinterOutput::EmitLine(std::string_view text) {
  if (!queued_) {
    PrintLine(text);
  } else if (!cancelled_ && !WriteJobLine(text)) {
    ready_ = false;
    cancelled_ = true;
  }
}

bool PrinterOutput::CheckPrinter() {
  if (queued_) return ready_ = !cancelled_;
  pc::PrinterStatus status = port_.Status();
  while (status != pc::PrinterStatus::kReady) {
    if (trouble_ == PrinterTrouble::kReport) {
      MessageBox(StatusMessage(status), mfError | mfOKButton);
      break;
    }
    if (MessageBox(PrinterNotReadyQuestion(port_.Name()), kRetryQuestion) != cmYes) break;
    status = port_.Status();
  }
  ready_ = status == pc::PrinterStatus::kReady;
  return ready_;
}

void PrinterOutput::PrintLine(std::string_view text) {
  // Each byte until the port takes it or the user gives up.
  auto send = [this](std::string_view bytes) {
    for (const char c : bytes) {
      for (;;) {
        const pc::PrinterStatus status = port_.Send(uint8_t(c));
        if (status == pc::PrinterStatus::kReady) break;
        if (!Retry(status)) return false;
      }
    }
    return true;
  };
  if (!ready_) return;
  if (send(text) && send("\r\n")) return;
  ready_ = false;
  cancelled_ = true;
  ResetPrinter();
}

bool PrinterOutput::BeginJob(const pc::PrintJob& job) {
  for (;;) {
    const pc::PrinterStatus status = port_.BeginJob(job);
    if (status == pc::PrinterStatus::kReady) return true;
    if (!Retry(status)) {
      ready_ = false;
      cancelled_ = true;
      return false;
    }
  }
}

bool PrinterOutput::EndJob() {
  const pc::PrinterStatus status = port_.EndJob();
  if (status == pc::PrinterStatus::kReady) return true;
  MessageBox(StatusMessage(status), mfError | mfOKButton);
  return false;
}

}  // namespace brolaj
