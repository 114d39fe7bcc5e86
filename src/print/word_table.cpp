/*
 * Reads and writes a record of one value and two equally long arrays, 16-bit and 32-bit, that
 * share a single stored count.
 */
#include "print/word_table.h"

#include "platform/streams/stream.h"

namespace brolaj {

std::unique_ptr<WordTable> WordTable::Load(streams::TStream& stream) {
  auto table = std::make_unique<WordTable>();
  table->Value = stream.ReadU16();
  const uint16_t count = stream.ReadU16();
  // Each entry takes 2 + 4 bytes over the two arrays; the test comes before either is allocated.
  if (count * uint64_t(2 + 4) > stream.Remaining()) {
    stream.Error(streams::stReadError);
    return table;
  }
  table->Words.resize(count);
  for (uint16_t& word : table->Words) word = stream.ReadU16();
  table->DoubleWords.resize(count);
  for (uint32_t& doubleWord : table->DoubleWords) doubleWord = stream.ReadU32();
  return table;
}

void WordTable::Store(streams::TStream& stream) const {
  stream.WriteU16(Value);
  // Only the size of Words is stored, so DoubleWords must have the same size for Load to read the
  // record back.
  stream.WriteU16(uint16_t(Words.size()));
  for (uint16_t word : Words) stream.WriteU16(word);
  for (uint32_t doubleWord : DoubleWords) stream.WriteU32(doubleWord);
}

}  // namespace brolaj
