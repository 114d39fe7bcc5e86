// A printer port for the fuzz targets that is always ready and keeps every byte sent to it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc/printer_port.h"

class ReadyPort : public pc::PrinterPort {
 public:
  explicit ReadyPort(std::string& taken) : taken_(taken) {}
  pc::PrinterStatus Status() override { return pc::PrinterStatus::kReady; }
  pc::PrinterStatus Send(uint8_t byte) override {
    taken_ += char(byte);
    return pc::PrinterStatus::kReady;
  }
  void Reset() override {}
  pc::PrinterStatus BeginJob(const pc::PrintJob&) override { return pc::PrinterStatus::kReady; }
  pc::PrinterStatus EndJob() override { return pc::PrinterStatus::kReady; }
  std::string Name() const override { return "fuzz"; }

 private:
  std::string& taken_;
};
