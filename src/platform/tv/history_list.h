// The history lists of the input lines, kept by id in one block of fixed capacity (1 KiB):
// records of a zero byte, the id byte, a length byte and the text (CP437), oldest first.
// Adding a text removes an equal older one of the same id; when the block is full the
// oldest records go. The block is saved as a 16-bit little-endian byte count followed by
// the bytes, and loading checks every record before it replaces anything.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class THistoryBlock {
 public:
  static constexpr size_t kCapacity = 1024;

  // Ids are kept in one byte, as the block stores them: ids that differ by a multiple of
  // 256 share a list. Empty texts are not kept; longer than 255 bytes are cut to 255.
  void Add(uint16_t id, std::string_view text);
  int32_t Count(uint16_t id) const;
  // Text `index` of list `id`, 0 the oldest; empty when there is no such text.
  std::string Str(uint16_t id, int32_t index) const;
  void Clear() { block_.clear(); }
  std::span<const uint8_t> Bytes() const { return block_; }

  // The saved form: byte count (2, little-endian), then the records.
  std::string Serialize() const;
  // Reads the saved form from the start of `data` (bytes after the block are not looked at).
  // A short, oversized or malformed block leaves the lists unchanged and gives false.
  bool Load(std::string_view data);

 private:
  // Calls `fn(offset, id, text)` for every record, oldest first.
  template <typename Fn>
  void ForEachRecord(Fn fn) const;

  std::vector<uint8_t> block_;
};

// The program's history block and the classic calls on it.
THistoryBlock& HistoryBlock();
inline void HistoryAdd(uint16_t id, std::string_view text) { HistoryBlock().Add(id, text); }
inline int32_t HistoryCount(uint16_t id) { return HistoryBlock().Count(id); }
inline std::string HistoryStr(uint16_t id, int32_t index) { return HistoryBlock().Str(id, index); }
inline void ClearHistory() { HistoryBlock().Clear(); }

}  // namespace tv
