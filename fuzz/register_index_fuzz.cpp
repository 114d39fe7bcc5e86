// Fuzz target: a register's index file from another program, of any size and content, beside
// a small data file: opened (a damaged or marked index is rebuilt), searched, added to,
// rewritten and closed; and its in-use mark read as a reader reads it. The first byte chooses
// the layout, the second how many of the eight prepared records the data file holds.
#include "data/indexed_file.h"
#include "data/register_table.h"
#include "register_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const fuzzing::Layout& layout = fuzzing::kLayouts[data[0] % 2];
  fuzzing::EnterFreshDirectory();
  std::string records;
  for (uint32_t i = 0; i < data[1] % 9u; ++i)
    records += i == 2 ? std::string(size_t(layout.recordSize), '\0') : fuzzing::Probe(layout, i * 37 % 11);
  fuzzing::Put("R.dat", reinterpret_cast<const uint8_t*>(records.data()), records.size());
  fuzzing::Put("R.ndx", data + 2, size - 2);
  brolaj::IndexMarkedInUse("R.ndx");
  auto file = brolaj::OpenIndexedFile("R.dat", "R.ndx", layout.recordSize, layout.structure, layout.key);
  if (file->Opened()) {
    for (uint32_t seed = 0; seed < 11; ++seed) {
      if (file->Find(fuzzing::Probe(layout, seed))) {
        file->ReadCurrent();
        if (seed % 3 == 0) file->WriteCurrent(fuzzing::Probe(layout, seed + 5));
      }
    }
    file->Add(fuzzing::Probe(layout, 4));
  }
  file.reset();
  return 0;
}
