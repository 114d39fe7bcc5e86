// Fuzz target: a list's characteristics file from another program. Any input must give the
// characteristics or a status with a message, never a crash; what was read writes back to
// bytes that read the same.
#include <cstdint>
#include <cstdlib>

#include "fuzz_file.h"
#include "print/list_characteristics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_support::WriteInput("ConBala.dat", data, size);
  const brolaj::CharacteristicsRead read = brolaj::ReadListCharacteristics(path);
  if (!read.status.ok()) {
    if (read.status.message.empty()) std::abort();
    return 0;
  }
  const auto& c = read.characteristics;
  if (c.Signatures().size() > brolaj::kSignaturesMax) std::abort();
  for (const auto& piece : c.SignaturePieces)
    if (piece.empty() || piece.size() > brolaj::kSignaturePieceMax) std::abort();
  const brolaj::CharacteristicsRead again =
      brolaj::DecodeListCharacteristics(brolaj::EncodeListCharacteristics(c), path);
  if (!again.status.ok() || !(again.characteristics == c)) std::abort();
  return 0;
}
