/*
 * Keeps owned objects in order and moves them to and from a stream. Load and Store use the same
 * header order and leave the item format to the virtual GetItem and PutItem. Errors show only in
 * the stream's status, so a caller must check it after Load, which returns a collection even when
 * reading failed.
 */
#include "platform/streams/collection.h"

#include <algorithm>
#include <limits>

#include "platform/streams/stream.h"

namespace streams {

std::unique_ptr<TCollection> TCollection::Load(TStream& stream) {
  auto collection = std::make_unique<TCollection>(0, 0);
  collection->LoadItems(stream);
  return collection;
}

void TCollection::LoadItems(TStream& stream) {
  const int16_t count = stream.ReadI16();
  const int16_t limit = stream.ReadI16();
  const int16_t delta = stream.ReadI16();
  // With 2 bytes as the smallest item, a count of 100 needs at least 200 bytes left.
  if (stream.Status() != stOk || count < 0 || uint64_t(count) * MinItemSize() > stream.Remaining()) {
    stream.Error(stReadError);
    return;
  }
  // A stored limit below the count is raised: limit 5 with count 8 becomes 8.
  limit_ = std::max(limit, count);
  delta_ = delta;
  items_.reserve(count);
  for (int i = 0; i < count && stream.Status() == stOk; ++i) items_.push_back(GetItem(stream));
}

void TCollection::Store(TStream& stream) const {
  if (items_.size() > size_t(std::numeric_limits<int16_t>::max())) return stream.Error(stWriteError);
  stream.WriteI16(int16_t(items_.size()));
  stream.WriteI16(limit_);
  stream.WriteI16(delta_);
  for (const auto& item : items_) PutItem(stream, item.get());
}

void TCollection::AtInsert(int index, std::unique_ptr<TStreamable> item) {
  if (Count() >= limit_) {
    // Limit 10 with delta 5 grows to 15; a delta of 0 or less still grows by 1, and 32767 is the
    // ceiling.
    const int grown = limit_ + std::max<int>(delta_, 1);
    limit_ = int16_t(std::min<int>(grown, std::numeric_limits<int16_t>::max()));
  }
  items_.insert(items_.begin() + index, std::move(item));
}

int TCollection::Insert(std::unique_ptr<TStreamable> item) {
  AtInsert(Count(), std::move(item));
  return Count() - 1;
}

std::unique_ptr<TStreamable> TCollection::AtRemove(int index) {
  auto item = std::move(items_.at(index));
  items_.erase(items_.begin() + index);
  return item;
}

std::unique_ptr<TStreamable> TCollection::GetItem(TStream& stream) { return stream.Get(); }

void TCollection::PutItem(TStream& stream, const TStreamable* item) const { stream.Put(item); }

}  // namespace streams
