#include "app/memory_view.h"

#include <fstream>
#include <sstream>

namespace brolaj {
namespace {

MemorySource source = nullptr;

}  // namespace

std::string MemoryFigureText(uint64_t bytes, size_t width) {
  // Bytes, then KiB, MiB, GiB and TiB with their letter: the first that leaves two blanks.
  static constexpr const char* kUnits[] = {"", "K", "M", "G", "T"};
  const size_t room = width > kMemoryFigureBlanks ? width - kMemoryFigureBlanks : 0;
  std::string text;
  uint64_t figure = bytes;
  for (const char* unit : kUnits) {
    text = std::to_string(figure) + unit;
    if (text.size() <= room) break;
    figure /= 1024;
  }
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

uint64_t AvailableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string name;
    uint64_t kib = 0;
    if (fields >> name >> kib && name == "MemAvailable:") return kib * 1024;
  }
  return 0;
}

uint64_t FreeMemory() { return source ? source() : AvailableMemory(); }

MemorySource SetMemorySource(MemorySource replacement) {
  MemorySource previous = source;
  source = replacement;
  return previous;
}

MemoryView::MemoryView(const tv::TRect& bounds) : tv::TView(bounds), oldMem_(FreeMemory()) {}

tv::TRect MemoryBounds(const tv::TRect& extent) {
  return tv::TRect(extent.b.x - kMemoryRightMargin, extent.b.y - 1, extent.b.x - 1, extent.b.y);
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
