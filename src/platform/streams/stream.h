// TStream: the suite's object stream. Little-endian fields, strings as a length byte and
// text, objects as a 16-bit type id and the object's own data. Every operation leaves a
// status; once it is not stOk it stays so until Reset, and later reads give zeros and write
// nothing. Readers trust nothing: a read past the end, an object nested too deep, an unknown
// type id or an amount that is not a finite number sets the status instead of going on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/streams/streamable.h"
#include "platform/text/amount.h"

namespace streams {

enum Status : int16_t {
  stOk = 0,
  stError = -1,      // access error
  stInitError = -2,  // the file cannot be opened or created
  stReadError = -3,  // read beyond the end, or a read error
  stWriteError = -4, // write error (disk full, for example)
  stGetError = -5,   // Get met a type id that is not registered
  stPutError = -6,   // Put met an object whose type is not registered
};

// Objects nest (collections of accounts holding collections of analytics); deeper than this
// a file is taken as damaged.
constexpr int kMaxObjectNesting = 32;

class TStream {
 public:
  explicit TStream(TypeRegistry& registry = Registry()) : registry_(&registry) {}
  virtual ~TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  int16_t Status() const { return status_; }
  int32_t ErrorInfo() const { return errorInfo_; }
  void Reset() { status_ = stOk, errorInfo_ = 0; }
  // Sets the status, unless one is set already.
  void Error(int16_t status, int32_t info = 0);

  // Raw bytes. A short read sets stReadError and zero-fills what is missing.
  void Read(void* buffer, size_t count);
  void Write(const void* buffer, size_t count);
  virtual uint64_t GetPos() = 0;
  virtual uint64_t GetSize() = 0;
  virtual void Seek(uint64_t pos) = 0;
  // Bytes left between the position and the end: the most that a count read here can claim.
  uint64_t Remaining();

  uint8_t ReadU8();
  uint16_t ReadU16();
  int16_t ReadI16();
  uint32_t ReadU32();
  int32_t ReadI32();
  text::Amount ReadAmount();  // stReadError for NaN, infinities, non-canonical encodings
  void WriteU8(uint8_t v);
  void WriteU16(uint16_t v);
  void WriteI16(int16_t v) { WriteU16(uint16_t(v)); }
  void WriteU32(uint32_t v);
  void WriteI32(int32_t v) { WriteU32(uint32_t(v)); }
  void WriteAmount(text::Amount v);

  // A length byte and text; a length of 0 reads back as absent.
  std::optional<std::string> ReadStr();
  void WriteStr(const std::optional<std::string>& s);

  // An object record: its type id and data. None for the id 0, or when the status is set.
  std::unique_ptr<TStreamable> Get();
  void Put(const TStreamable* object);

 protected:
  // The device: transfer as much as possible and return how much; failures set the status.
  virtual size_t ReadBytes(void* buffer, size_t count) = 0;
  virtual void WriteBytes(const void* buffer, size_t count) = 0;

 private:
  TypeRegistry* registry_;
  int16_t status_ = stOk;
  int32_t errorInfo_ = 0;
  int depth_ = 0;
};

// A stream over bytes in memory: tests, and checks of whole files.
class TMemoryStream : public TStream {
 public:
  explicit TMemoryStream(std::string bytes = {}, TypeRegistry& registry = Registry())
      : TStream(registry), bytes_(std::move(bytes)) {}
  const std::string& bytes() const { return bytes_; }
  uint64_t GetPos() override { return pos_; }
  uint64_t GetSize() override { return bytes_.size(); }
  void Seek(uint64_t pos) override { pos_ = pos; }

 protected:
  size_t ReadBytes(void* buffer, size_t count) override;
  void WriteBytes(const void* buffer, size_t count) override;

 private:
  std::string bytes_;
  uint64_t pos_ = 0;
};

}  // namespace streams
