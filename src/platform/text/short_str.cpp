/*
 * Converts between text and length-prefixed bytes: the writers throw on text that is too long, the
 * reader returns none for a bad length byte.
 */
#include "platform/text/short_str.h"

#include <cstring>
#include <stdexcept>

namespace text {

void EncodeFixedStr(uint8_t* out, std::string_view s, size_t maxLen) {
  // Checked before the first write, so a refused string leaves the field untouched.
  if (s.size() > maxLen || maxLen > kShortStrMax)
    throw std::logic_error("string longer than its record field");
  std::memset(out, 0, maxLen + 1);
  out[0] = uint8_t(s.size());
  std::memcpy(out + 1, s.data(), s.size());
}

std::optional<ShortStr> DecodeFixedStr(const uint8_t* in, size_t maxLen) {
  if (in[0] > maxLen) return std::nullopt;
  return ShortStr(reinterpret_cast<const char*>(in + 1), in[0]);
}

void AppendStreamStr(std::string& out, std::string_view s) {
  if (s.size() > kShortStrMax) throw std::logic_error("string longer than 255 bytes");
  out += char(s.size());
  out.append(s);
}

}  // namespace text
