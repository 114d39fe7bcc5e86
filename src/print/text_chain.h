// TextChain (stream type 10000): a record type of the suite's list configuration that this
// module only reads where it occurs in a stream and writes back unchanged; nothing here uses
// its contents. Stream form, little-endian:
//   count N (2); N times: length L (2), flag (1), text (L)
//   count M (2); M items of 5 bytes: a 16-bit value (2), then 3 bytes
// After loading, Position is 0 and Limit 32767. Writing is the exact reverse of reading.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/streams/streamable.h"

namespace brolaj {

constexpr uint16_t kTextChainId = 10000;

class TextChain : public streams::TStreamable {
 public:
  struct Node {
    uint8_t Flag = 0;
    std::string Text;  // its length is the node's length
    bool operator==(const Node&) const = default;
  };
  struct Item {
    uint16_t Value = 0;
    std::array<uint8_t, 3> Rest{};
    bool operator==(const Item&) const = default;
  };

  // A count beyond what the stream still holds sets stReadError.
  static std::unique_ptr<TextChain> Load(streams::TStream& stream);
  void Store(streams::TStream& stream) const override;

  std::vector<Node> Nodes;  // in stream order
  std::vector<Item> Items;
  uint16_t Position = 0;
  uint16_t Limit = 32767;
};

}  // namespace brolaj
