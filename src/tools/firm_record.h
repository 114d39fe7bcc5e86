// FirmRecord (stream type 40004): the suite's record of the firm's identification, the one
// object of "Firma.dat". On the stream: IdentityText (length-prefixed), a block of 42 bytes
// (Code (2), Flag (1), three words (6), RegisterNo (21: ShortStr of 20), six words (12)),
// then AddressText (length-prefixed). The block is kept whole, so that the fields this
// module does not use come back unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/streams/streamable.h"

namespace brolaj {

constexpr uint16_t kFirmRecordId = 40004;
constexpr size_t kFirmBlockSize = 42;
constexpr size_t kRegisterNoOffset = 9;  // in the block
constexpr size_t kRegisterNoMax = 20;

class FirmRecord : public streams::TStreamable {
 public:
  static std::unique_ptr<FirmRecord> Load(streams::TStream& stream);
  void Store(streams::TStream& stream) const override;

  std::optional<std::string> IdentityText;
  std::array<uint8_t, kFirmBlockSize> Block{};
  std::optional<std::string> AddressText;
};

}  // namespace brolaj
