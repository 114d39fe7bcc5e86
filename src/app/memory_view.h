// MemoryView: the free-memory figure at the right end of the status line, the memory the
// system has available, right-aligned in the view's 9 columns with at least two blanks in
// front, so that it never runs into the status line's text. It redraws when it changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/tv/view.h"

namespace brolaj {

// The blanks the figure always leaves in front of it.
constexpr size_t kMemoryFigureBlanks = 2;

// The free-memory figure as the status line shows it in `width` columns, right-aligned: in
// bytes, or in the first of KiB, MiB, GiB and TiB (with "K", "M", "G", "T") whose figure
// leaves kMemoryFigureBlanks blanks in front (TiB when none does).
std::string MemoryFigureText(uint64_t bytes, size_t width = 9);
// The memory that the system has available to programs, in bytes (0 when unknown).
uint64_t AvailableMemory();

// Where the figure comes from: AvailableMemory unless a test installed another source.
using MemorySource = uint64_t (*)();
// Installs `source` and returns the one it replaces; nullptr restores AvailableMemory.
MemorySource SetMemorySource(MemorySource source);
// The memory free now, from the source in use (0 when unknown).
uint64_t FreeMemory();

class MemoryView : public tv::TView {
 public:
  explicit MemoryView(const tv::TRect& bounds);

  // Blanks in colour 2 over the row, the figure right-aligned over them.
  void Draw() override;
  // Called once per idle pass: redraws when the figure differs from the one shown.
  void Update();

  uint64_t OldMem() const { return oldMem_; }

 private:
  uint64_t oldMem_;  // the figure last sampled, which Draw shows
};

// 9 columns of the bottom row of `extent`, ending one column before its right edge.
tv::TRect MemoryBounds(const tv::TRect& extent);
// The columns from the figure's left edge to the screen's right edge, which the status line
// leaves to it.
constexpr int32_t kMemoryRightMargin = 10;

}  // namespace brolaj
