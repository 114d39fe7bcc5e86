/*
 * Parse turns the structure text into fields with running offsets, then the key text into field
 * indexes and a key length. The structure has to come first, since the number of fields bounds the
 * key's field numbers. BuildKey later walks those indexes to copy a record's bytes into a key.
 */
#include "data/record_layout.h"

#include <algorithm>

namespace brolaj {
namespace {

constexpr int kMaxLength = 255;

// Gives at least one part: an empty text yields one empty part and "w/" yields "w" and an empty
// one, which Parse then refuses.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t slash = text.find('/');
    parts.push_back(text.substr(0, slash));
    if (slash == std::string_view::npos) return parts;
    text.remove_prefix(slash + 1);
  }
}

// A decimal number of at most `max`, as the suite's number conversion reads it: on failure the
// position (from 1) of the first character that does not fit, or 1 for an empty text.
std::optional<int> Number(std::string_view text, int max, int& errorPosition) {
  if (text.empty()) {
    errorPosition = 1;
    return std::nullopt;
  }
  int value = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The limit is tested after each digit, which also keeps the value from growing on a long
    // text: with max 255, "2561" stops at the 6 (25 * 10 + 6 = 256) and reports position 3.
    if (c < '0' || c > '9' || (value = value * 10 + (c - '0')) > max) {
      errorPosition = int(i) + 1;
      return std::nullopt;
    }
  }
  return value;
}

}  // namespace

std::optional<RecordLayout> RecordLayout::Parse(std::string_view structSpec, std::string_view keySpec, std::string& error) {
  RecordLayout layout;
  for (std::string_view text : Split(structSpec)) {
    RecordField field;
    size_t at = std::string_view::npos;
    // The order of the letters decides, not their place in the text: "x5s3" is taken as an s field
    // of length 3.
    for (char type : {'s', 'w', 'b', 'x'}) {
      if ((at = text.find(type)) != std::string_view::npos) {
        field.type = type;
        break;
      }
    }
    if (at == std::string_view::npos) {
      error = "necunoscut ";
      return std::nullopt;
    }
    if (field.type == 's' || field.type == 'x') {
      int position = 0;
      const auto length = Number(text.substr(at + 1), kMaxLength, position);
      if (!length) {
        error = "code " + std::to_string(position);
        return std::nullopt;
      }
      field.length = *length;
    }
    // The extra byte of an s field holds its current length. "s30/w" gives sizes 31 and 2, starts
    // 0 and 31, and 33 bytes in all.
    field.size = field.type == 's' ? field.length + 1 : field.type == 'w' ? 2 : field.type == 'b' ? 1 : field.length;
    field.start = layout.recordBytes_;
    layout.recordBytes_ += field.size;
    layout.fields_.push_back(field);
  }
  for (std::string_view text : Split(keySpec)) {
    int position = 0;
    const auto number = Number(text, int(layout.fields_.size()), position);
    if (!number || *number == 0) {
      error = "code " + std::to_string(number ? 1 : position);
      return std::nullopt;
    }
    const RecordField& field = layout.fields_[*number - 1];
    layout.keyFields_.push_back(*number - 1);
    layout.keyLength_ += field.type == 's' ? field.length : field.type == 'w' ? 2 : field.type == 'b' ? 1 : 0;
  }
  if (layout.keyLength_ > kMaxLength) {
    error = "code " + std::to_string(keySpec.size());
    return std::nullopt;
  }
  return layout;
}

std::string RecordLayout::BuildKey(std::string_view record) const {
  std::string key(size_t(keyLength_), ' ');
  const auto byteAt = [&](int offset) -> char { return size_t(offset) < record.size() ? record[size_t(offset)] : '\0'; };
  size_t at = 0;
  for (int index : keyFields_) {
    const RecordField& field = fields_[size_t(index)];
    switch (field.type) {
      case 's': {
        // Capped at the field's length, so a larger stored length byte cannot run into the next
        // key field; places beyond the text keep the blanks the key was filled with.
        const int length = std::min<int>(uint8_t(byteAt(field.start)), field.length);
        for (int i = 0; i < length; ++i) key[at + size_t(i)] = byteAt(field.start + 1 + i);
        at += size_t(field.length);
        break;
      }
      case 'w':
        key[at++] = byteAt(field.start + 1);
        key[at++] = byteAt(field.start);
        break;
      case 'b':
        key[at++] = byteAt(field.start);
        break;
      default:
        break;
    }
  }
  return key;
}

}  // namespace brolaj
