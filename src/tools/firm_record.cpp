/*
 * Load and Store must keep the same order, string, raw block, string, because neither writes nor
 * checks a marker between the parts.
 */
#include "tools/firm_record.h"

#include "platform/streams/stream.h"

namespace brolaj {

std::unique_ptr<FirmRecord> FirmRecord::Load(streams::TStream& stream) {
  auto firm = std::make_unique<FirmRecord>();
  firm->IdentityText = stream.ReadStr();
  stream.Read(firm->Block.data(), firm->Block.size());
  firm->AddressText = stream.ReadStr();
  return firm;
}

void FirmRecord::Store(streams::TStream& stream) const {
  stream.WriteStr(IdentityText);
  stream.Write(Block.data(), Block.size());
  stream.WriteStr(AddressText);
}

}  // namespace brolaj
