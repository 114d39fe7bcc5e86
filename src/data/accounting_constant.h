// AccountingConstant (stream type 60004): one record of the suite's accounting-constants
// collections, a fixed block of 184 bytes on the stream. The block is kept as it was read,
// so that records of other modules are written back unchanged; the fields are read from it
// at their offsets: Name (35, ShortStr of 34) at 0, Flag1 at 35, Flag2 at 36, Account1..4
// (21 each, ShortStr of 20) from 37.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/streams/streamable.h"

namespace brolaj {

constexpr size_t kAccountingConstantSize = 184;
constexpr uint16_t kAccountingConstantId = 60004;

class AccountingConstant : public streams::TStreamable {
 public:
  AccountingConstant() = default;
  explicit AccountingConstant(const std::array<uint8_t, kAccountingConstantSize>& block) : Block(block) {}

  static std::unique_ptr<AccountingConstant> Load(streams::TStream& stream);
  void Store(streams::TStream& stream) const override;

  std::array<uint8_t, kAccountingConstantSize> Block{};
};

}  // namespace brolaj
