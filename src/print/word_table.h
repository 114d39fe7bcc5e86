// WordTable (stream type 10001): a record type of the suite's list configuration that this
// module only reads where it occurs in a stream and writes back unchanged; nothing here uses
// its contents. Stream form, little-endian:
//   value (2), count N (2), N 16-bit words (2N), N 32-bit double words (4N)
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/streams/streamable.h"

namespace brolaj {

constexpr uint16_t kWordTableId = 10001;

class WordTable : public streams::TStreamable {
 public:
  // A count beyond what the stream still holds sets stReadError.
  static std::unique_ptr<WordTable> Load(streams::TStream& stream);
  void Store(streams::TStream& stream) const override;

  uint16_t Value = 0;
  std::vector<uint16_t> Words;        // N of them
  std::vector<uint32_t> DoubleWords;  // as many as Words
};

}  // namespace brolaj
