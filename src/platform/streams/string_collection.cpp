/*
 * Gives the two string collections their item formats: both hold StringItem objects and share one
 * key, and they differ in the length field written before the text.
 */
#include "platform/streams/string_collection.h"

#include <stdexcept>

namespace streams {

void StringItem::Store(TStream& stream) const { stream.WriteStr(text); }

std::unique_ptr<TStringCollection> TStringCollection::Load(TStream& stream) {
  auto collection = std::make_unique<TStringCollection>(0, 0);
  collection->LoadItems(stream);
  return collection;
}

std::string TStringCollection::KeyOf(const TStreamable* item) const {
  // The cast is unchecked, so each item must be a StringItem. Absent and empty text have the same
  // key: without Duplicates the second of them is refused.
  const auto* s = static_cast<const StringItem*>(item);
  return s->text.value_or(std::string());
}

std::unique_ptr<TStreamable> TStringCollection::GetItem(TStream& stream) {
  return std::make_unique<StringItem>(stream.ReadStr());
}

void TStringCollection::PutItem(TStream& stream, const TStreamable* item) const {
  stream.WriteStr(static_cast<const StringItem*>(item)->text);
}

std::unique_ptr<TStrCollection> TStrCollection::Load(TStream& stream) {
  auto collection = std::make_unique<TStrCollection>(0, 0);
  collection->LoadItems(stream);
  return collection;
}

std::unique_ptr<TStreamable> TStrCollection::GetItem(TStream& stream) {
  const uint16_t length = stream.ReadU16();
  if (stream.Status() != stOk) return nullptr;
  // Checked before the string is allocated: a length of 500 with 10 bytes left is an error.
  if (length > stream.Remaining()) {
    stream.Error(stReadError);
    return nullptr;
  }
  std::string s(length, '\0');
  stream.Read(s.data(), length);
  // Length 0 becomes absent, as in ReadStr.
  return std::make_unique<StringItem>(length ? std::optional(std::move(s)) : std::nullopt);
}

void TStrCollection::PutItem(TStream& stream, const TStreamable* item) const {
  const auto& text = static_cast<const StringItem*>(item)->text;
  const std::string s = text.value_or(std::string());
  // A size of 65536 would wrap to a length of 0.
  if (s.size() > 0xFFFF) throw std::logic_error("TStrCollection: string too long");
  stream.WriteU16(uint16_t(s.size()));
  stream.Write(s.data(), s.size());
}

// Call it once per registry, since Register aborts on a repeated id.
void RegisterObjects(TypeRegistry& registry) {
  RegisterType<TCollection>(50, registry);
  RegisterType<TStringCollection>(51, registry);
  RegisterType<TStrCollection>(69, registry);
}

}  // namespace streams
