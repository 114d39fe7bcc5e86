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

// As many as a run has balances at hand at once: the sum and up to ten firms, within the
// memory a run's balances may take.
constexpr size_t kMostKept = 11;
constexpr size_t kMostKeptBytes = size_t(256) << 20;

struct Kept {
  char* data;
  size_t size;
};

struct KeptBlocks {
  std::mutex mutex;
  std::vector<Kept> blocks;
  size_t bytes = 0;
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
      kept.bytes -= size_;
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

// Kept when there is room, or in place of smaller kept ones that then go.
BalanceBlock::~BalanceBlock() {
  if (!data_) return;
  std::vector<Kept> gone{{data_, size_}};
  {
    KeptBlocks& kept = TheKeptBlocks();
    std::lock_guard lock(kept.mutex);
    auto& blocks = kept.blocks;
    std::sort(blocks.begin(), blocks.end(), [](const Kept& a, const Kept& b) { return a.size > b.size; });
    while (!blocks.empty() && (blocks.size() >= kMostKept || kept.bytes + size_ > kMostKeptBytes) &&
           blocks.back().size < size_) {
      kept.bytes -= blocks.back().size;
      gone.push_back(blocks.back());
      blocks.pop_back();
    }
    if (blocks.size() < kMostKept && kept.bytes + size_ <= kMostKeptBytes) {
      blocks.push_back({data_, size_});
      kept.bytes += size_;
      gone.erase(gone.begin());
    }
  }
  for (const Kept& block : gone) std::free(block.data);
}

}  // namespace brolaj
