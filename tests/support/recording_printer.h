// A printer that records what a print run sends, installed as the station's printer while it
// lives: every port opened writes into the same record. Tests choose the statuses it answers:
// the status reads in turn (ready when none is left), and the answer to each byte sent.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/printer_port.h"
#include "print/printer_destination.h"

namespace testing_support {

struct PrinterRecord {
  std::string name = "LPT1";
  std::vector<std::string> openedFor;   // the list file of every port opened
  std::vector<pc::PrintJob> jobs;       // begun
  std::string bytes;                    // taken
  std::vector<size_t> resets;           // how many bytes were taken at each reset
  int statusReads = 0;
  int jobsEnded = 0;
  // Answers to the status reads, in turn; ready once they run out.
  std::deque<pc::PrinterStatus> statuses;
  // The answer to the byte sent after `taken` bytes were taken; ready when none is set.
  std::function<pc::PrinterStatus(size_t taken, uint8_t byte)> onSend;
  pc::PrinterStatus beginStatus = pc::PrinterStatus::kReady;
  pc::PrinterStatus endStatus = pc::PrinterStatus::kReady;
};

class RecordingPrinter {
 public:
  RecordingPrinter()
      : previous_(brolaj::SetPortOpener([this](const std::string& listFile) -> std::unique_ptr<pc::PrinterPort> {
          record.openedFor.push_back(listFile);
          return std::make_unique<Port>(record);
        })) {}
  ~RecordingPrinter() { brolaj::SetPortOpener(std::move(previous_)); }
  RecordingPrinter(const RecordingPrinter&) = delete;
  RecordingPrinter& operator=(const RecordingPrinter&) = delete;

  PrinterRecord record;

 private:
  class Port : public pc::PrinterPort {
   public:
    explicit Port(PrinterRecord& record) : r_(record) {}
    pc::PrinterStatus Status() override {
      ++r_.statusReads;
      if (r_.statuses.empty()) return pc::PrinterStatus::kReady;
      const pc::PrinterStatus s = r_.statuses.front();
      r_.statuses.pop_front();
      return s;
    }
    pc::PrinterStatus Send(uint8_t byte) override {
      const pc::PrinterStatus s = r_.onSend ? r_.onSend(r_.bytes.size(), byte) : pc::PrinterStatus::kReady;
      if (s == pc::PrinterStatus::kReady) r_.bytes += char(byte);
      return s;
    }
    void Reset() override { r_.resets.push_back(r_.bytes.size()); }
    pc::PrinterStatus BeginJob(const pc::PrintJob& job) override {
      if (r_.beginStatus == pc::PrinterStatus::kReady) r_.jobs.push_back(job);
      return r_.beginStatus;
    }
    pc::PrinterStatus EndJob() override {
      ++r_.jobsEnded;
      return r_.endStatus;
    }
    std::string Name() const override { return r_.name; }

   private:
    PrinterRecord& r_;
  };

  brolaj::PortOpener previous_;
};

}  // namespace testing_support
