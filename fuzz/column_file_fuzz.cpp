// Fuzz target: a list's column file from another program. Any input must give its records or
// a status with a message, never a crash; records that were read write back to the same
// bytes' meaning, and their filters parse.
#include <cstdint>
#include <cstdlib>

#include "fuzz_file.h"
#include "print/column_file.h"
#include "print/list_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_support::WriteInput("ColBala.dat", data, size);
  const brolaj::ColumnFileRead read = brolaj::ReadColumnFile(path);
  if (!read.status.ok()) {
    if (read.status.message.empty() || !read.records.empty()) std::abort();
    return 0;
  }
  if (read.records.empty() || read.records.size() * brolaj::kColumnRecordSize != size) std::abort();
  const brolaj::ColumnFileRead again = brolaj::DecodeColumnFile(brolaj::EncodeColumnFile(read.records), path);
  if (!again.status.ok() || again.records != read.records) std::abort();
  for (const auto& record : read.records) {
    record.Type();
    brolaj::ParseFilter(record.Filter, record.HasTextFilter());
  }
  return 0;
}
