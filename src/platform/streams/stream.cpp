/*
 * Moves typed values, strings and whole objects between memory and a device that subclasses supply
 * through ReadBytes and WriteBytes. Typed reads go through Read and typed writes through Write, so
 * the status is honoured in one place. Get and Put run an object's loader or its Store, which may
 * call Get and Put again for nested objects. Missing bytes read as zeros, so a caller can read a
 * run of fields and check the status once afterwards.
 */
#include "platform/streams/stream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/text/coding.h"

namespace streams {

void TStream::Error(int16_t status, int32_t info) {
  // The first error wins, so the status names the cause and not a failure that followed from it.
  if (status_ != stOk) return;
  status_ = status;
  errorInfo_ = info;
}

void TStream::Read(void* buffer, size_t count) {
  size_t got = 0;
  if (status_ == stOk) {
    got = ReadBytes(buffer, count);
    if (got < count) Error(stReadError);
  }
  std::memset(static_cast<uint8_t*>(buffer) + got, 0, count - got);
}

void TStream::Write(const void* buffer, size_t count) {
  if (status_ == stOk) WriteBytes(buffer, count);
}

uint64_t TStream::Remaining() {
  const uint64_t pos = GetPos(), size = GetSize();
  // A position past the end gives 0; the unsigned subtraction would wrap to a huge count.
  return pos < size ? size - pos : 0;
}

uint8_t TStream::ReadU8() {
  uint8_t v;
  Read(&v, 1);
  return v;
}

uint16_t TStream::ReadU16() {
  uint8_t b[2];
  Read(b, 2);
  return text::DecodeU16(b);
}

int16_t TStream::ReadI16() { return int16_t(ReadU16()); }

uint32_t TStream::ReadU32() {
  uint8_t b[4];
  Read(b, 4);
  return text::DecodeU32(b);
}

int32_t TStream::ReadI32() { return int32_t(ReadU32()); }

text::Amount TStream::ReadAmount() {
  uint8_t b[text::kAmountSize];
  Read(b, sizeof b);
  if (status_ != stOk) return 0;
  auto value = text::DecodeAmount(b);
  if (!value) {
    Error(stReadError);
    return 0;
  }
  return *value;
}

void TStream::WriteU8(uint8_t v) { Write(&v, 1); }

void TStream::WriteU16(uint16_t v) {
  uint8_t b[2];
  text::EncodeU16(b, v);
  Write(b, 2);
}

void TStream::WriteU32(uint32_t v) {
  uint8_t b[4];
  text::EncodeU32(b, v);
  Write(b, 4);
}

void TStream::WriteAmount(text::Amount v) {
  auto bytes = text::EncodeAmount(v);
  Write(bytes.data(), bytes.size());
}

std::optional<std::string> TStream::ReadStr() {
  const uint8_t length = ReadU8();
  if (status_ != stOk || length == 0) return std::nullopt;
  std::string s(length, '\0');
  Read(s.data(), length);
  if (status_ != stOk) return std::nullopt;
  return s;
}

void TStream::WriteStr(const std::optional<std::string>& s) {
  if (!s) return WriteU8(0);
  // A size of 256 would wrap to a length byte of 0, and the text would then be read as the next
  // fields.
  if (s->size() > 255) throw std::logic_error("WriteStr: string longer than 255 bytes");
  WriteU8(uint8_t(s->size()));
  Write(s->data(), s->size());
}

std::unique_ptr<TStreamable> TStream::Get() {
  const uint16_t id = ReadU16();
  if (status_ != stOk || id == 0) return nullptr;
  const StreamRegistration* entry = registry_->FindById(id);
  if (!entry) {
    Error(stGetError, id);
    return nullptr;
  }
  // depth_ counts the loaders now running: with 32 active a further nested object is refused,
  // which bounds the recursion.
  if (depth_ >= kMaxObjectNesting) {
    Error(stReadError);
    return nullptr;
  }
  ++depth_;
  auto object = entry->load(*this);
  --depth_;
  if (status_ != stOk) return nullptr;
  return object;
}

void TStream::Put(const TStreamable* object) {
  if (!object) return WriteU16(0);
  const StreamRegistration* entry = registry_->FindByType(typeid(*object));
  if (!entry) return Error(stPutError);
  WriteU16(entry->id);
  object->Store(*this);
}

size_t TMemoryStream::ReadBytes(void* buffer, size_t count) {
  const size_t available = pos_ < bytes_.size() ? bytes_.size() - pos_ : 0;
  const size_t n = count < available ? count : available;
  std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
  return n;
}

void TMemoryStream::WriteBytes(const void* buffer, size_t count) {
  if (pos_ > bytes_.size()) bytes_.resize(pos_);
  // Overwrites what lies under the new bytes and appends the rest: with 5 bytes, position 3 and
  // count 4, two bytes give way to four and the size becomes 7.
  bytes_.replace(pos_, std::min<size_t>(count, bytes_.size() - pos_), static_cast<const char*>(buffer), count);
  pos_ += count;
}

}  // namespace streams
