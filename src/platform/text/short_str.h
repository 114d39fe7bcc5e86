// ShortStr: the suite's length-prefixed string (a length byte 0..255, then the text, CP437).
// In fixed-size records a field of maximum length N takes N + 1 bytes (the bytes after the
// text are not significant); object streams write only the length byte and the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

using ShortStr = std::string;  // CP437 bytes, at most 255 of them

constexpr size_t kShortStrMax = 255;

// Writes `s` into a record field of `maxLen` + 1 bytes at `out`, zero-filling the rest.
// The text must fit: a longer one is a programming error (callers refuse it first).
void EncodeFixedStr(uint8_t* out, std::string_view s, size_t maxLen);

// Reads a record field of `maxLen` + 1 bytes. None when its length byte exceeds `maxLen`.
std::optional<ShortStr> DecodeFixedStr(const uint8_t* in, size_t maxLen);

// The stream form: length byte and text. The text must be at most 255 bytes.
void AppendStreamStr(std::string& out, std::string_view s);

// `s` cut to its first `maxLen` bytes (the Pascal assignment to a shorter string type).
inline ShortStr CutTo(std::string_view s, size_t maxLen) {
  return ShortStr(s.substr(0, maxLen));
}

}  // namespace text
