// Fuzz target: a register's data file from another program, of any size and content, opened
// with no index (so the index is built from it), searched, added to, rewritten and closed
// (merged and compacted); and read without the index, as a reader does while another station
// holds it. The first byte chooses the layout. Any input must give a register or the
// register's message, never a crash.
#include "data/indexed_file.h"
#include "data/register_table.h"
#include "register_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fuzzing::Layout& layout = fuzzing::kLayouts[data[0] % 2];
  fuzzing::EnterFreshDirectory();
  fuzzing::Put("R.dat", data + 1, size - 1);
  std::string error;
  const auto parsed = brolaj::RecordLayout::Parse(layout.structure, layout.key, error);
  brolaj::FindByReading("R.dat", layout.recordSize, *parsed, fuzzing::Probe(layout, 1));
  auto file = brolaj::OpenIndexedFile("R.dat", "R.ndx", layout.recordSize, layout.structure, layout.key);
  if (file->Opened()) {
    // Look up the keys of the file's own first records, and a few others.
    for (size_t at = 1; at + size_t(layout.recordSize) <= size && at < 1 + 8 * size_t(layout.recordSize);
         at += size_t(layout.recordSize)) {
      const std::string record(reinterpret_cast<const char*>(data + at), size_t(layout.recordSize));
      if (file->Find(record)) {
        file->ReadCurrent();
        file->WriteCurrent(fuzzing::Probe(layout, uint32_t(at)));
      }
    }
    file->Add(fuzzing::Probe(layout, 7));
    file->Find(fuzzing::Probe(layout, 3));
    brolaj::IndexMarkedInUse("R.ndx");
  }
  file.reset();
  return 0;
}
