#include "print/printer_destination.h"

#include <utility>

namespace brolaj {
namespace {

class Unavailable : public pc::PrinterPort {
 public:
  explicit Unavailable(std::string name) : name_(std::move(name)) {}
  pc::PrinterStatus Status() override { return pc::PrinterStatus::kNotSelected; }
  pc::PrinterStatus Send(uint8_t) override { return pc::PrinterStatus::kNotSelected; }
  void Reset() override {}
  pc::PrinterStatus BeginJob(const pc::PrintJob&) override { return pc::PrinterStatus::kNotSelected; }
  pc::PrinterStatus EndJob() override { return pc::PrinterStatus::kNotSelected; }
  std::string Name() const override { return name_; }

 private:
  std::string name_;
};

std::unique_ptr<pc::PrinterPort> DefaultPort(const std::string&) { return UnavailablePort("(nicio imprimanta)"); }

PortOpener& Opener() {
  static PortOpener opener = DefaultPort;
  return opener;
}

}  // namespace

std::unique_ptr<pc::PrinterPort> UnavailablePort(std::string name) {
  return std::make_unique<Unavailable>(std::move(name));
}

std::unique_ptr<pc::PrinterPort> OpenPrinterPort(const std::string& listFile) {
  auto port = Opener()(listFile);
  return port ? std::move(port) : UnavailablePort("(nicio imprimanta)");
}

PortOpener SetPortOpener(PortOpener opener) {
  PortOpener previous = std::move(Opener());
  Opener() = opener ? std::move(opener) : PortOpener(DefaultPort);
  return previous;
}

}  // namespace brolaj
