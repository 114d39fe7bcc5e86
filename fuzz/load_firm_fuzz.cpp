// Fuzz target: a "Firma.dat" from another program, read into the firm's data as the start
// reads it, then written back as the firm-data command writes it (which reads the file again
// for the bytes the other modules keep). Any input must give the firm or the placeholder
// with a warning, never a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/stream_types.h"
#include "tools/firm_data.h"
#include "ui/user_interface.h"

namespace {

// The warning about a damaged file, answered without a user and without a word.
class SilentUserInterface : public brolaj::StderrUserInterface {
 public:
  uint16_t ShowMessage(const std::string&, uint16_t) override { return 10; }  // cmOK
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentUserInterface ui;
  static const bool ready = [] {
    static char dir[] = "/tmp/brolaj-fuzz-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    std::atexit([] { std::filesystem::remove_all(dir); });
    brolaj::RegisterStreamTypes();
    brolaj::SetUserInterface(&ui);
    return true;
  }();
  (void)ready;
  {
    std::ofstream out(brolaj::kFirmFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  brolaj::LoadFirmIdentity();
  brolaj::SaveFirmIdentity();
  brolaj::LoadFirmIdentity();
  return 0;
}
