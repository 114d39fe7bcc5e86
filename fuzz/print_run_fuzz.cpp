// Fuzz target: a list file as any program or a damaged disk may leave it (printer codes, form
// feeds and frame characters anywhere, tables of any shape, no line ends, very long lines),
// printed with the options of its first byte (all pages or pages 2 to 3, one or two copies,
// both, odd or even pages, centred or not) on a printer that is always ready. Any input must
// print to its end without a crash: the reset code first, every line ended by CR LF.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_file.h"
#include "print/print_run.h"
#include "print/printer_destination.h"
#include "ready_port.h"
#include "ui/user_interface.h"

namespace {

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static brolaj::StderrUserInterface ui;
  static std::string taken;
  static const bool installed = [] {
    brolaj::SetUserInterface(&ui);
    brolaj::SetPortOpener([](const std::string&) { return std::make_unique<ReadyPort>(taken); });
    return true;
  }();
  (void)installed;
  const uint8_t choice = size > 0 ? data[0] : 0;
  brolaj::PrintOptionsRecord options;
  options.Range = choice & 1 ? brolaj::prPartial : brolaj::prAll;
  options.FromPage = 2;
  options.ToPage = 3;
  options.Copies = uint8_t(1 + (choice >> 1 & 1));
  options.WhichPages = uint16_t(choice >> 2 & 3) % 3;
  options.Centred = choice >> 4 & 1;
  const std::string path = fuzz_support::WriteInput("list.txt", size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
  taken.clear();
  if (brolaj::RunPrint(path, options, brolaj::PrinterTrouble::kReport) != brolaj::PrintRunEnd::kPrinted) std::abort();
  if (!taken.starts_with("\x1B\x40\r\n") || !taken.ends_with("\r\n")) std::abort();
  return 0;
}
