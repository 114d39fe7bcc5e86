// Fuzz target: an eliminations settings file written by hand or by another program, read
// against a set of three firms. Any input must give settings or a refusal naming a line,
// and settings that were read must be written and read back as the same settings.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "balance/elimination_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> set = {"C:\\FIRME\\MAMA", "C:\\FIRME\\FIICA1", "FIICA2"};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const brolaj::EliminationSettingsRead read = brolaj::DecodeEliminationSettings(text, set);
  if (!read.Ok()) {
    if (read.message.empty()) std::abort();
    return 0;
  }
  const brolaj::EliminationSettingsRead back =
      brolaj::DecodeEliminationSettings(brolaj::EncodeEliminationSettings(read.settings), set);
  if (!back.Ok() || back.settings.pairs != read.settings.pairs ||
      back.settings.partners.size() != read.settings.partners.size()) {
    std::abort();
  }
  for (const brolaj::FirmPartner& partner : read.settings.partners) {
    if (back.settings.PartnerOf(partner.path) != partner.number) std::abort();
  }
  return 0;
}
