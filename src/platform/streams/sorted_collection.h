// TSortedCollection: a collection kept in key order, with binary search. On the stream it
// is a collection followed by one byte, Duplicates (0 or 1). Loading keeps the order the
// file holds: searches rely on it, and nothing is sorted again.
#pragma once

#include <memory>

#include "platform/streams/collection.h"
#include "platform/streams/stream.h"

namespace streams {

template <class Key>
class TSortedCollection : public TCollection {
 public:
  using TCollection::TCollection;

  bool Duplicates = false;

  virtual Key KeyOf(const TStreamable* item) const = 0;
  virtual int Compare(const Key& a, const Key& b) const { return a < b ? -1 : (b < a ? 1 : 0); }

  // Binary search: true when an item with `key` exists. `index` is then the first such item
  // when Duplicates is on (any equal one otherwise), or else where the key would go.
  bool Search(const Key& key, int& index) const {
    int low = 0, high = Count() - 1;
    bool found = false;
    while (low <= high) {
      const int middle = (low + high) / 2;
      const int c = Compare(KeyOf(At(middle)), key);
      if (c < 0) {
        low = middle + 1;
      } else {
        high = middle - 1;
        if (c == 0) {
          found = true;
          if (!Duplicates) low = middle;
        }
      }
    }
    index = low;
    return found;
  }

  // Inserts in key order, before the equal keys; without Duplicates an equal key is refused
  // (the item is dropped) and the result is -1.
  int Insert(std::unique_ptr<TStreamable> item) override {
    int index = 0;
    if (Search(KeyOf(item.get()), index) && !Duplicates) return -1;
    AtInsert(index, std::move(item));
    return index;
  }

  void Store(TStream& stream) const override {
    TCollection::Store(stream);
    stream.WriteU8(Duplicates ? 1 : 0);
  }

 protected:
  void LoadItems(TStream& stream) {
    TCollection::LoadItems(stream);
    Duplicates = stream.ReadU8() != 0;
  }
};

}  // namespace streams
