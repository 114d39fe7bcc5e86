// The terminal as the toolkit sees it: a screen of cells of a given size that receives only
// the cells that changed, a cursor, input read with a timeout, a clock and a bell. The
// ncursesw back end serves people; the headless one serves tests.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/term/cell.h"
#include "platform/term/input_event.h"

namespace term {

struct ScreenSize {
  int32_t width = 80;
  int32_t height = 25;
};

class BackEnd {
 public:
  virtual ~BackEnd() = default;

  virtual ScreenSize Size() const = 0;
  // Shows these cells; everything else stays as it was.
  virtual void Draw(std::span<const CellChange> changes) = 0;
  // Places the cursor; `block` asks for the insert-mode shape.
  virtual void SetCursor(int32_t x, int32_t y, bool visible, bool block) = 0;
  // The next input, waiting at most `timeoutMs` milliseconds (0: do not wait); none when
  // nothing came in that time.
  virtual std::optional<InputEvent> ReadEvent(int32_t timeoutMs) = 0;
  // A monotonic clock in milliseconds.
  virtual int64_t NowMs() const = 0;
  virtual void Beep() = 0;

  // Colours the terminal shows: 16, 8, or 0 for a monochrome screen.
  virtual int32_t ColourCount() const { return 16; }
  // Retunes text colour `index` (0-15) to a 6-bit EGA colour, where the terminal can;
  // ResetPalette gives the terminal its own colours back.
  virtual void SetPaletteRegister(int32_t /*index*/, uint8_t /*egaColour*/) {}
  virtual void ResetPalette() {}
};

}  // namespace term
