// The platform's string collections: TStringCollection (items are length-byte strings) and
// TStrCollection (items are strings with a 16-bit length), both sorted by byte-wise
// comparison of the CP437 codes, a prefix before the longer text.
#pragma once

#include <optional>
#include <string>

#include "platform/streams/sorted_collection.h"

namespace streams {

// One string item; absent is the empty string as stored.
struct StringItem : TStreamable {
  explicit StringItem(std::optional<std::string> s) : text(std::move(s)) {}
  void Store(TStream& stream) const override;
  std::optional<std::string> text;
};

class TStringCollection : public TSortedCollection<std::string> {
 public:
  using TSortedCollection::TSortedCollection;
  static std::unique_ptr<TStringCollection> Load(TStream& stream);
  std::string KeyOf(const TStreamable* item) const override;
  int Insert(std::string s) { return TSortedCollection::Insert(std::make_unique<StringItem>(std::move(s))); }
  using TSortedCollection::Insert;

 protected:
  std::unique_ptr<TStreamable> GetItem(TStream& stream) override;
  void PutItem(TStream& stream, const TStreamable* item) const override;
  // An empty string is its length byte alone.
  uint64_t MinItemSize() const override { return 1; }
};

class TStrCollection : public TStringCollection {
 public:
  using TStringCollection::TStringCollection;
  static std::unique_ptr<TStrCollection> Load(TStream& stream);

 protected:
  std::unique_ptr<TStreamable> GetItem(TStream& stream) override;
  void PutItem(TStream& stream, const TStreamable* item) const override;
  uint64_t MinItemSize() const override { return 2; }
};

// Registers the platform's collection types: 50 TCollection, 51 TStringCollection,
// 69 TStrCollection.
void RegisterObjects(TypeRegistry& registry = Registry());

}  // namespace streams
