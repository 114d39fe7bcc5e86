// The PC's 16 colour registers: the suite's base application programs them from the saved
// palette at start and puts the standard values back at the end. The program retunes the
// terminal's colours through it; tests record the calls.
#pragma once

#include <cstdint>

namespace pc {

class VideoPalette {
 public:
  virtual ~VideoPalette() = default;
  // Register `index` (0-15) shows EGA colour `egaColour` (bits 0-2 blue, green, red at two
  // thirds, bits 3-5 the same at one third).
  virtual void SetPaletteRegister(int index, uint8_t egaColour) = 0;
};

}  // namespace pc
