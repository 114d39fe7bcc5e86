#include "app/memory_view.h"

#include "app/seconds_counter.h"

namespace brolaj {
namespace {

MemorySource source = nullptr;

}  // namespace

uint64_t FreeMemory() { return source ? source() : AvailableMemory(); }

MemorySource SetMemorySource(MemorySource replacement) {
  MemorySource previous = source;
  source = replacement;
  return previous;
}

MemoryView::MemoryView(const tv::TRect& bounds) : tv::TView(bounds), oldMem_(FreeMemory()) {}

tv::TRect MemoryBounds(const tv::TRect& extent) {
  return tv::TRect(extent.b.x - 10, extent.b.y - 1, extent.b.x - 1, extent.b.y);
}

void MemoryView::Draw() {
  const uint8_t color = MapColor(2);
  tv::TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  b.MoveStr(0, MemoryFigureText(oldMem_, size_t(size.x)), color);
  WriteLine(0, 0, size.x, 1, b);
}

// The figure is sampled here, once per idle pass; drawing shows the sample, so the many
// repaints of the screen do not read the system's memory figure again.
void MemoryView::Update() {
  const uint64_t now = FreeMemory();
  if (now == oldMem_) return;
  oldMem_ = now;
  DrawView();
}

}  // namespace brolaj
