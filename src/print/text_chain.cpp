/*
 * Reads and writes a record made of a list of flagged texts and a list of five-byte items. Load
 * compares each count or length with the bytes left before it allocates for it. On a failure it
 * sets the stream's error and returns the chain as far as it got, so the caller has to look at the
 * stream's status.
 */
#include "print/text_chain.h"

#include "platform/streams/stream.h"

namespace brolaj {
namespace {

constexpr uint64_t kItemSize = 5;
constexpr uint64_t kNodeHeadSize = 3;  // length and flag

}  // namespace

std::unique_ptr<TextChain> TextChain::Load(streams::TStream& stream) {
  auto chain = std::make_unique<TextChain>();
  const uint16_t nodes = stream.ReadU16();
  // Each node takes at least its 3 head bytes, so 100 nodes need 300 bytes left even if their
  // texts are empty.
  if (nodes * kNodeHeadSize > stream.Remaining()) {
    stream.Error(streams::stReadError);
    return chain;
  }
  chain->Nodes.reserve(nodes);
  for (uint16_t i = 0; i < nodes && stream.Status() == streams::stOk; ++i) {
    Node node;
    const uint16_t length = stream.ReadU16();
    node.Flag = stream.ReadU8();
    if (length > stream.Remaining()) {
      stream.Error(streams::stReadError);
      return chain;
    }
    node.Text.resize(length);
    stream.Read(node.Text.data(), length);
    chain->Nodes.push_back(std::move(node));
  }
  const uint16_t items = stream.ReadU16();
  if (items * kItemSize > stream.Remaining()) {
    stream.Error(streams::stReadError);
    return chain;
  }
  chain->Items.resize(items);
  for (Item& item : chain->Items) {
    item.Value = stream.ReadU16();
    stream.Read(item.Rest.data(), item.Rest.size());
  }
  // Neither value is in the stream, so Store leaves both out.
  chain->Position = 0;
  chain->Limit = 32767;
  return chain;
}

void TextChain::Store(streams::TStream& stream) const {
  // Counts and lengths that came from Load fit these 16-bit fields, having been read from such
  // fields.
  stream.WriteU16(uint16_t(Nodes.size()));
  for (const Node& node : Nodes) {
    stream.WriteU16(uint16_t(node.Text.size()));
    stream.WriteU8(node.Flag);
    stream.Write(node.Text.data(), node.Text.size());
  }
  stream.WriteU16(uint16_t(Items.size()));
  for (const Item& item : Items) {
    stream.WriteU16(item.Value);
    stream.Write(item.Rest.data(), item.Rest.size());
  }
}

}  // namespace brolaj
