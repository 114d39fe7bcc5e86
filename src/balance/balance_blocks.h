// Memory for the balances read from files: blocks in whole huge pages, which the kernel is
// asked to back with huge pages, and the last few blocks given back kept for the next
// balances. The consolidation reads firm after firm, several at once, and memory taken
// afresh costs a page fault and a page cleared every page.
#pragma once

#include <cstddef>

namespace brolaj {

// A block of memory, given back when it goes. Move only.
class BalanceBlock {
 public:
  BalanceBlock() = default;
  // A block of at least `size` bytes: a kept one when one is large enough, else a new one.
  explicit BalanceBlock(size_t size);
  BalanceBlock(BalanceBlock&& other) noexcept;
  BalanceBlock& operator=(BalanceBlock&& other) noexcept;
  ~BalanceBlock();

  char* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace brolaj
