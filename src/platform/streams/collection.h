// TCollection: an ordered list of objects that stores itself on an object stream.
// Own data on the stream: Count (2), Limit (2), Delta (2), then Count object records in
// index order, each with its own type id (an empty slot is the word 0). All signed 16-bit.
// Loading checks Count against the bytes left in the stream before it allocates anything.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/streams/streamable.h"

namespace streams {

class TCollection : public TStreamable {
 public:
  TCollection(int16_t limit, int16_t delta) : limit_(limit), delta_(delta) {}

  static std::unique_ptr<TCollection> Load(TStream& stream);
  void Store(TStream& stream) const override;

  int Count() const { return int(items_.size()); }
  int16_t Limit() const { return limit_; }
  int16_t Delta() const { return delta_; }
  TStreamable* At(int index) const { return items_.at(index).get(); }
  std::unique_ptr<TStreamable>& Slot(int index) { return items_.at(index); }

  // Inserts at `index`, growing the capacity by Delta when it is full.
  void AtInsert(int index, std::unique_ptr<TStreamable> item);
  // A plain collection appends; sorted ones insert in key order.
  virtual int Insert(std::unique_ptr<TStreamable> item);
  std::unique_ptr<TStreamable> AtRemove(int index);

 protected:
  // Reads the header and items of a collection into this one (empty so far).
  void LoadItems(TStream& stream);
  // The item records; string collections override them.
  virtual std::unique_ptr<TStreamable> GetItem(TStream& stream);
  virtual void PutItem(TStream& stream, const TStreamable* item) const;
  // The fewest bytes one item record takes: its type id (an empty slot is the word 0).
  virtual uint64_t MinItemSize() const { return 2; }

 private:
  std::vector<std::unique_ptr<TStreamable>> items_;
  int16_t limit_;
  int16_t delta_;
};

}  // namespace streams
