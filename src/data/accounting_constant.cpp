/*
 * Packs a constant's separate fields into its fixed block, and moves that block to and from a
 * stream in one piece, without decoding a field on the way.
 */
#include "data/accounting_constant.h"

#include "platform/streams/stream.h"
#include "platform/text/short_str.h"

namespace brolaj {

ConstantBlock MakeConstantBlock(std::string_view name, uint8_t flag1, uint8_t flag2,
                                const std::array<std::string_view, kConstantAccounts>& accounts) {
  ConstantBlock block{};
  text::EncodeFixedStr(block.data(), name, kConstantNameMax);
  block[kConstantFlag1Offset] = flag1;
  block[kConstantFlag2Offset] = flag2;
  // Slots are 21 bytes apart, so the third account (i = 2) starts at 37 + 2 * 21 = 79.
  for (size_t i = 0; i < kConstantAccounts; ++i)
    text::EncodeFixedStr(block.data() + kConstantAccountOffset + i * (kConstantAccountMax + 1), accounts[i],
                         kConstantAccountMax);
  return block;
}

std::unique_ptr<AccountingConstant> AccountingConstant::Load(streams::TStream& stream) {
  auto constant = std::make_unique<AccountingConstant>();
  stream.Read(constant->Block.data(), constant->Block.size());
  return constant;
}

void AccountingConstant::Store(streams::TStream& stream) const { stream.Write(Block.data(), Block.size()); }

}  // namespace brolaj
