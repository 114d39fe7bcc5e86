// A device or a file as the printer port: the bytes are appended to it (a parallel or USB
// printer device, a FIFO, a file). Nothing here ever waits without end: the device is opened
// without blocking (a FIFO that nobody reads is not selected), and a device that stops taking
// bytes is not selected once `patience` has passed.
#pragma once

#include <chrono>
#include <string>

#include "platform/pc/printer_port.h"

namespace pc {

class DevicePort : public PrinterPort {
 public:
  // `path`: the Linux path; `name`: how messages name it. `mayCreate`: a missing file is
  // created (never for a name under /dev, where only the system makes devices).
  DevicePort(std::string path, std::string name, bool mayCreate,
             std::chrono::milliseconds patience = std::chrono::seconds(30));
  ~DevicePort() override;
  DevicePort(const DevicePort&) = delete;
  DevicePort& operator=(const DevicePort&) = delete;

  PrinterStatus Status() override;
  PrinterStatus Send(uint8_t byte) override;
  // Writes what was taken; what the device refuses is dropped, as the initialise pulse
  // clears a printer's buffer.
  void Reset() override;
  PrinterStatus BeginJob(const PrintJob& job) override;
  // Writes what was taken and closes the device.
  PrinterStatus EndJob() override;
  std::string Name() const override { return name_; }

 private:
  PrinterStatus Open();
  PrinterStatus Flush();
  PrinterStatus LineStatus() const;
  void Close();

  std::string path_;
  std::string name_;
  bool mayCreate_;
  std::chrono::milliseconds patience_;
  int fd_ = -1;
  bool isDevice_ = false;  // a character device, which may report its status lines
  std::string taken_;      // bytes taken and not yet written
};

}  // namespace pc
