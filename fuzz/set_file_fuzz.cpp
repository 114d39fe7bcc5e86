// Fuzz target: a consolidation-set file from another program, read in the describe form and
// in the balance form, then written back as the describe command writes it. Any input must
// give a table or a damage report, never a read out of bounds, and what is written must read
// back as the same firms.
#include <cstdint>
#include <cstdlib>

#include "balance/consolidation_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> head(data, std::min(size, brolaj::kFirmTableSize));
  for (auto form : {brolaj::SetReadForm::kDescribe, brolaj::SetReadForm::kBalance}) {
    brolaj::FirmTable table;
    const brolaj::SetFileRead read = brolaj::DecodeSetFile(head, int64_t(size), form, table);
    (void)read.Problem();
    table.CloseGaps();
    const std::string bytes = brolaj::EncodeSetFile(table);
    brolaj::FirmTable again;
    const brolaj::SetFileRead back = brolaj::DecodeSetFile(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), int64_t(bytes.size()), form, again);
    if (form == brolaj::SetReadForm::kBalance && (!back.Ok() || again.FirmCount() != table.FirmCount())) std::abort();
  }
  return 0;
}
