// AccountingConstant (stream type 60004): one record of the suite's accounting-constants
// collections, a fixed block of 184 bytes on the stream after its type id. The block is kept
// as it was read, so that records of other modules are written back unchanged. Its fields:
//   Name      ShortStr of 34   offset 0    (35 bytes)
//   Flag1     byte, 0 or 1     offset 35
//   Flag2     byte, 0 or 1     offset 36
//   Account1..Account7         offset 37 + 21 * (n - 1), each a ShortStr of 20 (21 bytes)
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/streams/streamable.h"

namespace brolaj {

constexpr size_t kConstantNameMax = 34;
constexpr size_t kConstantAccountMax = 20;
constexpr size_t kConstantAccounts = 7;
constexpr size_t kConstantFlag1Offset = kConstantNameMax + 1;
constexpr size_t kConstantFlag2Offset = kConstantFlag1Offset + 1;
constexpr size_t kConstantAccountOffset = kConstantFlag2Offset + 1;
constexpr size_t kAccountingConstantSize = kConstantAccountOffset + kConstantAccounts * (kConstantAccountMax + 1);
static_assert(kAccountingConstantSize == 184);
constexpr uint16_t kAccountingConstantId = 60004;

using ConstantBlock = std::array<uint8_t, kAccountingConstantSize>;

// The block of a constant with these fields, the bytes after each text zero. The texts must
// fit their fields (a programming error otherwise).
ConstantBlock MakeConstantBlock(std::string_view name, uint8_t flag1, uint8_t flag2,
                                const std::array<std::string_view, kConstantAccounts>& accounts);

class AccountingConstant : public streams::TStreamable {
 public:
  AccountingConstant() = default;
  explicit AccountingConstant(const ConstantBlock& block) : Block(block) {}

  static std::unique_ptr<AccountingConstant> Load(streams::TStream& stream);
  void Store(streams::TStream& stream) const override;

  ConstantBlock Block{};
};

}  // namespace brolaj
