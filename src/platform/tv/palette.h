// A view's palette: entry n (counted from 1) names an entry of the owner's palette, and at
// the application an attribute byte. A view without a palette passes its colour numbers on
// to its owner unchanged.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace tv {

class TPalette {
 public:
  TPalette() = default;
  TPalette(std::initializer_list<uint8_t> entries) : entries_(entries) {}
  explicit TPalette(std::span<const uint8_t> entries) : entries_(entries.begin(), entries.end()) {}

  size_t Size() const { return entries_.size(); }
  // Entry `index` (1-based); 0 for an index outside the palette.
  uint8_t operator[](size_t index) const {
    return index >= 1 && index <= entries_.size() ? entries_[index - 1] : 0;
  }
  // Sets entry `index` (1-based); an index outside the palette is a programming error.
  void Set(size_t index, uint8_t value);
  std::span<const uint8_t> Entries() const { return entries_; }
  friend bool operator==(const TPalette&, const TPalette&) = default;

 private:
  std::vector<uint8_t> entries_;
};

}  // namespace tv
