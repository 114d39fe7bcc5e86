#include "data/accounting_constant.h"

#include "platform/streams/stream.h"

namespace brolaj {

std::unique_ptr<AccountingConstant> AccountingConstant::Load(streams::TStream& stream) {
  auto constant = std::make_unique<AccountingConstant>();
  stream.Read(constant->Block.data(), constant->Block.size());
  return constant;
}

void AccountingConstant::Store(streams::TStream& stream) const { stream.Write(Block.data(), Block.size()); }

}  // namespace brolaj
