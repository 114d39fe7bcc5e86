// NcursesBackEnd: the text screen on a real terminal through ncursesw. CP437 cells are drawn
// as their Unicode glyphs in UTF-8 (LC_CTYPE becomes UTF-8 when the environment's is not);
// attributes become 16 colours with bright backgrounds, 8 colours with bold for the bright
// foregrounds, or monochrome attributes. Keys, xterm mouse reports and resizes are read by
// TerminalInput; the terminal is given back on Shutdown, on the ending signals and on a crash.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/term/back_end.h"
#include "platform/term/terminal_input.h"
#include "platform/term/terminal_restore.h"

struct screen;  // ncursesw's SCREEN

namespace term {

class NcursesBackEnd : public BackEnd {
 public:
  // Takes over the terminal on standard input and output. Throws std::runtime_error with a
  // message for the user when there is no terminal, its type is unknown or no UTF-8 locale
  // exists; the terminal is left as it was then.
  NcursesBackEnd();
  ~NcursesBackEnd() override;
  NcursesBackEnd(const NcursesBackEnd&) = delete;
  NcursesBackEnd& operator=(const NcursesBackEnd&) = delete;

  // Gives the terminal back as it was found; nothing works after it. Done by the destructor.
  void Shutdown();

  // 16 or 8 colours, or 0 for a monochrome terminal (the application then takes the
  // monochrome palette).
  int32_t ColourCount() const override { return colours_; }
  bool HasColours() const { return colours_ > 0; }

  // Video palette register `index` (0-15) shows EGA colour `egaColour` (bits 0-2 blue, green,
  // red at two thirds, bits 3-5 the same at one third): the terminal's colour of that
  // attribute colour is retuned (OSC 4; the Linux console's own sequence). Nothing on a
  // monochrome terminal. ResetPalette, and every way out, give the terminal its colours back.
  void SetPaletteRegister(int32_t index, uint8_t egaColour) override;
  void ResetPalette() override;

  // --- BackEnd ---
  ScreenSize Size() const override { return size_; }
  void Draw(std::span<const CellChange> changes) override;
  void SetCursor(int32_t x, int32_t y, bool visible, bool block) override;
  std::optional<InputEvent> ReadEvent(int32_t timeoutMs) override;
  int64_t NowMs() const override;
  void Beep() override;

 private:
  // How an attribute byte is drawn: curses attributes and colour pair.
  struct Look {
    uint64_t attrs = 0;
    int16_t pair = 0;
    bool ready = false;
  };

  const Look& LookOf(uint8_t attr);
  int16_t PairFor(int16_t foreground, int16_t background);
  std::optional<TerminalToken> ReadToken(int32_t timeoutMs);
  void UpdateSize();
  void SetCursorShape(bool block);
  void WriteRaw(std::string_view bytes);

  std::string savedLocale_;
  std::unique_ptr<TerminalRestore> restore_;
  ::screen* screen_ = nullptr;
  bool linuxConsole_ = false;
  int32_t colours_ = 0;
  ScreenSize size_;
  std::array<Look, 256> looks_{};
  std::array<int16_t, 256> pairs_{};  // by curses background * 16 + foreground; 0: none yet
  int16_t nextPair_ = 1;
  std::string cursorShape_;  // terminfo Ss, empty when the terminal has none
  int cursorState_ = -1;     // 0 hidden, 1 normal, 2 block; -1 not set yet
  std::unique_ptr<TerminalInput> input_;
};

}  // namespace term
