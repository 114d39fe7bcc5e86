#include "balance/balance_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "platform/dos/huge_pages.h"

namespace brolaj {
namespace {

// As many as a run has balances at hand at once on a small machine: the sum, the firm being
// added and two read ahead.
constexpr size_t kMostKept = 4;

struct Kept {
  char* data;
  size_t size;
};

struct KeptBlocks {
  std::mutex mutex;
  std::vector<Kept> blocks;
};

// Never destroyed: a balance that outlives the program's statics still gives its block back.
KeptBlocks& TheKeptBlocks() {
  static KeptBlocks* kept = new KeptBlocks;
  return *kept;
}

}  // namespace

BalanceBlock::BalanceBlock(size_t size) {
  KeptBlocks& kept = TheKeptBlocks();
  {
    std::lock_guard lock(kept.mutex);
    // The smallest kept block that is large enough.
    auto best = kept.blocks.end();
    for (auto it = kept.blocks.begin(); it != kept.blocks.end(); ++it)
      if (it->size >= size && (best == kept.blocks.end() || it->size < best->size)) best = it;
    if (best != kept.blocks.end()) {
      data_ = best->data;
      size_ = best->size;
      kept.blocks.erase(best);
      return;
    }
  }
  constexpr size_t kHugePage = dos::kHugePageSize;
  const size_t rounded = (std::max<size_t>(size, 1) + kHugePage - 1) / kHugePage * kHugePage;
  data_ = static_cast<char*>(std::aligned_alloc(kHugePage, rounded));
  if (!data_) throw std::bad_alloc();
  size_ = rounded;
  dos::AdviseHugePages(data_, size_);
}

BalanceBlock::BalanceBlock(BalanceBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

BalanceBlock& BalanceBlock::operator=(BalanceBlock&& other) noexcept {
  if (this != &other) {
    BalanceBlock gone(std::move(*this));
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

// Kept when there is room, or when it is larger than the smallest kept, which then goes.
BalanceBlock::~BalanceBlock() {
  if (!data_) return;
  Kept block{data_, size_};
  {
    KeptBlocks& kept = TheKeptBlocks();
    std::lock_guard lock(kept.mutex);
    if (kept.blocks.size() < kMostKept) {
      kept.blocks.push_back(block);
      return;
    }
    auto smallest = std::min_element(kept.blocks.begin(), kept.blocks.end(),
                                     [](const Kept& a, const Kept& b) { return a.size < b.size; });
    if (smallest->size < block.size) std::swap(*smallest, block);
  }
  std::free(block.data);
}

}  // namespace brolaj
