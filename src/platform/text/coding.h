// Fixed-width fields of the suite's files. Every integer on disk is little-endian; these
// helpers are the only place that says so. Records are byte buffers with explicit offsets,
// never structs laid over bytes.
#pragma once

#include <cstdint>
#include <string>

namespace text {

inline void EncodeU16(uint8_t* out, uint16_t v) {
  out[0] = uint8_t(v);
  out[1] = uint8_t(v >> 8);
}
inline void EncodeU32(uint8_t* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = uint8_t(v >> (8 * i));
}
inline void EncodeI16(uint8_t* out, int16_t v) { EncodeU16(out, uint16_t(v)); }
inline void EncodeI32(uint8_t* out, int32_t v) { EncodeU32(out, uint32_t(v)); }

inline uint16_t DecodeU16(const uint8_t* in) { return uint16_t(in[0] | (in[1] << 8)); }
inline uint32_t DecodeU32(const uint8_t* in) {
  return uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) | (uint32_t(in[3]) << 24);
}
inline int16_t DecodeI16(const uint8_t* in) { return int16_t(DecodeU16(in)); }
inline int32_t DecodeI32(const uint8_t* in) { return int32_t(DecodeU32(in)); }

inline void AppendU16(std::string& out, uint16_t v) {
  out += char(v & 0xFF);
  out += char(v >> 8);
}

}  // namespace text
