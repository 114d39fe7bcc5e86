/*
 * Packs texts into one byte vector and finds them again by walking it from the front. Counting,
 * lookup and the duplicate search share ForEachRecord, which steps by the stored length bytes
 * without checking that a text fits, so Load must verify those lengths before it replaces the
 * block. New records go to the end, which keeps age order without any timestamps.
 */
#include "platform/tv/history_list.h"

#include "platform/text/coding.h"

namespace tv {
namespace {

constexpr size_t kHeader = 3;  // zero byte, id, length
constexpr size_t kMaxText = 255;

}  // namespace

template <typename Fn>
void THistoryBlock::ForEachRecord(Fn fn) const {
  size_t at = 0;
  while (at + kHeader <= block_.size()) {
    const uint8_t id = block_[at + 1];
    const size_t len = block_[at + 2];
    fn(at, id, std::string_view(reinterpret_cast<const char*>(block_.data()) + at + kHeader, len));
    at += kHeader + len;
  }
}

void THistoryBlock::Add(uint16_t id, std::string_view text) {
  if (text.empty()) return;
  text = text.substr(0, kMaxText);
  const uint8_t key = uint8_t(id);
  size_t equal = block_.size();
  ForEachRecord([&](size_t at, uint8_t recId, std::string_view recText) {
    if (recId == key && recText == text) equal = at;
  });
  // `equal` still holds the block size when no match was found. Re-adding a text thus moves it to
  // the newest place.
  if (equal < block_.size()) {
    block_.erase(block_.begin() + long(equal), block_.begin() + long(equal + kHeader + text.size()));
  }
  block_.push_back(0);
  block_.push_back(key);
  block_.push_back(uint8_t(text.size()));
  block_.insert(block_.end(), text.begin(), text.end());
  // block_[2] is the oldest record's length byte: a 5-character text frees 8 bytes. A record takes
  // at most 258 bytes, so the one just added survives.
  while (block_.size() > kCapacity) {
    block_.erase(block_.begin(), block_.begin() + long(kHeader + block_[2]));
  }
}

int32_t THistoryBlock::Count(uint16_t id) const {
  int32_t n = 0;
  ForEachRecord([&](size_t, uint8_t recId, std::string_view) { n += recId == uint8_t(id); });
  return n;
}

std::string THistoryBlock::Str(uint16_t id, int32_t index) const {
  std::string found;
  int32_t n = 0;
  ForEachRecord([&](size_t, uint8_t recId, std::string_view text) {
    // The id test comes first, so `n` advances only on records of this list.
    if (recId == uint8_t(id) && n++ == index) found = text;
  });
  return found;
}

std::string THistoryBlock::Serialize() const {
  std::string out;
  text::AppendU16(out, uint16_t(block_.size()));
  out.append(block_.begin(), block_.end());
  return out;
}

bool THistoryBlock::Load(std::string_view data) {
  if (data.size() < 2) return false;
  const size_t count = text::DecodeU16(reinterpret_cast<const uint8_t*>(data.data()));
  if (count > kCapacity || data.size() - 2 < count) return false;
  const std::string_view body = data.substr(2, count);
  // The header must fit before its length byte is read; a block ending inside a header or text is
  // refused.
  for (size_t at = 0; at < body.size();) {
    if (at + kHeader > body.size() || body[at] != 0) return false;
    const size_t len = uint8_t(body[at + 2]);
    if (at + kHeader + len > body.size()) return false;
    at += kHeader + len;
  }
  block_.assign(body.begin(), body.end());
  return true;
}

THistoryBlock& HistoryBlock() {
  static THistoryBlock block;
  return block;
}

}  // namespace tv
