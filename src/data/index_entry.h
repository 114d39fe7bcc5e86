// The records of the suite's key indexes: IndexEntry (type 50000: Key as a length byte and
// K bytes, RecNo signed 32-bit, Deleted one byte; K + 8 bytes with its type id) and
// IndexCollection (type 50001), a sorted collection of entries keyed by Key, duplicates
// allowed, holding the entries not yet merged into an index file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/streams/sorted_collection.h"

namespace brolaj {

constexpr uint16_t kIndexEntryId = 50000;
constexpr uint16_t kIndexCollectionId = 50001;

class IndexEntry : public streams::TStreamable {
 public:
  IndexEntry() = default;
  IndexEntry(std::string key, int32_t recNo, uint8_t deleted) : Key(std::move(key)), RecNo(recNo), Deleted(deleted) {}

  static std::unique_ptr<IndexEntry> Load(streams::TStream& stream);
  void Store(streams::TStream& stream) const override;

  std::string Key;  // CP437, exactly K characters
  int32_t RecNo = 0;
  uint8_t Deleted = 0;
};

class IndexCollection : public streams::TSortedCollection<std::string> {
 public:
  IndexCollection(int16_t limit, int16_t delta);
  static std::unique_ptr<IndexCollection> Load(streams::TStream& stream);
  std::string KeyOf(const streams::TStreamable* item) const override;
};

}  // namespace brolaj
