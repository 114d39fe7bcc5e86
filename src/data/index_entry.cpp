/*
 * Reads and writes index entries, and the sorted collection that holds them, as stream objects;
 * Load must read the fields in the order Store writes them.
 */
#include "data/index_entry.h"

#include "platform/streams/stream.h"

namespace brolaj {

std::unique_ptr<IndexEntry> IndexEntry::Load(streams::TStream& stream) {
  auto entry = std::make_unique<IndexEntry>();
  entry->Key = stream.ReadStr().value_or(std::string());
  entry->RecNo = stream.ReadI32();
  entry->Deleted = stream.ReadU8();
  return entry;
}

void IndexEntry::Store(streams::TStream& stream) const {
  // An empty key is stored as a null string, which Load turns back into an empty one.
  stream.WriteStr(Key.empty() ? std::nullopt : std::optional(Key));
  stream.WriteI32(RecNo);
  stream.WriteU8(Deleted);
}

IndexCollection::IndexCollection(int16_t limit, int16_t delta) : TSortedCollection(limit, delta) { Duplicates = true; }

std::unique_ptr<IndexCollection> IndexCollection::Load(streams::TStream& stream) {
  auto collection = std::make_unique<IndexCollection>(0, 0);
  collection->LoadItems(stream);
  // KeyOf casts without a check, so an item of another type has to put the stream in error here.
  for (int i = 0; i < collection->Count() && stream.Status() == streams::stOk; ++i)
    if (!dynamic_cast<IndexEntry*>(collection->At(i))) stream.Error(streams::stReadError);
  return collection;
}

std::string IndexCollection::KeyOf(const streams::TStreamable* item) const {
  return static_cast<const IndexEntry*>(item)->Key;
}

}  // namespace brolaj
