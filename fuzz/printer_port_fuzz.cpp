// Fuzz target: what reaches the printer port from outside. An even first byte makes the rest
// a "PrnPort.dat": a setting it gives reads back the same from the file the suite writes. An
// odd one makes the rest a print run for a text queue: whatever the bytes, the text is UTF-8
// whose only control characters are TAB, CR, LF and FF.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pc/text_job.h"
#include "platform/text/cp437.h"
#include "print/printer_codes.h"
#include "print/printer_port_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 1) == 0) {
    const brolaj::PortSettingRead read = brolaj::ParsePortSetting(rest);
    if (read.setting.has_value() != read.error.empty()) std::abort();
    if (!read.setting) return 0;
    const brolaj::PortSettingRead again = brolaj::ParsePortSetting(brolaj::EncodePortSetting(*read.setting));
    if (!again.setting || again.setting->kind != read.setting->kind || again.setting->target != read.setting->target)
      std::abort();
    return 0;
  }
  const brolaj::PrinterCodeTable& codes = brolaj::BuiltInPrinterCodes();
  pc::TextJob job({codes.begin(), codes.end()});
  for (char c : rest) job.Put(uint8_t(c));
  job.Finish();
  const std::string& text = job.Text();
  for (size_t pos = 0; pos < text.size();) {
    const auto ch = text::DecodeUtf8(text, pos);
    if (!ch || (*ch < 0x20 && *ch != '\t' && *ch != '\r' && *ch != '\n' && *ch != '\f')) std::abort();
  }
  const pc::TextPageGeometry page = job.Geometry();
  if (!(page.charactersPerInch >= 10 && page.linesPerInch >= 6)) std::abort();
  return 0;
}
