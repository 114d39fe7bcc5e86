// term_probe: the ncursesw back end on a real terminal, for the end-to-end test. It draws a
// frame, Romanian letters, arrows and bright backgrounds, shows on its last row every key code
// it reads (in hex, with the shift state), the mouse, the screen size and the resizes, quits on
// Alt-X and crashes on purpose on "!" (a write to a page that may not be written).
#include <sys/mman.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/term/key_codes.h"
#include "platform/term/ncurses_back_end.h"

namespace {

class Probe {
 public:
  explicit Probe(term::NcursesBackEnd& backEnd) : backEnd_(backEnd) {}

  int Run() {
    Paint();
    for (;;) {
      const std::optional<term::InputEvent> e = backEnd_.ReadEvent(1000);
      if (!e) continue;
      ++events_;
      switch (e->kind) {
        case term::InputEvent::Kind::Key:
          if (e->keyCode == 0x2D00) return 0;  // Alt-X
          if (e->keyCode == term::KeyForChar('!')) Crash();
          AddKey(e->keyCode, e->shiftState);
          break;
        case term::InputEvent::Kind::Mouse:
          mouse_ = std::to_string(e->x) + "," + std::to_string(e->y) + "/" + std::to_string(e->buttons);
          break;
        case term::InputEvent::Kind::Resize: ++resizes_; break;
      }
      Paint();
    }
  }

 private:
  static std::string Hex(uint32_t value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
  }

  static void Crash() {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
  }

  void AddKey(uint16_t code, uint8_t shift) {
    keys_.push_back(Hex(code, 4) + "/" + Hex(shift, 2));
    if (keys_.size() > 6) keys_.erase(keys_.begin());
  }

  void Put(int32_t x, int32_t y, std::string_view cp437, uint8_t attr) {
    for (unsigned char c : cp437) {
      if (x >= 0 && x < size_.width && y >= 0 && y < size_.height) {
        cells_[size_t(y) * size_t(size_.width) + size_t(x)] = {c, attr};
      }
      ++x;
    }
  }

  void Paint() {
    size_ = backEnd_.Size();
    cells_.assign(size_t(size_.width) * size_t(size_.height), term::Cell{' ', 0x07});
    Put(0, 0, "TERM PROBE", 0x1F);
    // A double frame around CP437 text: a breve, a circumflex, an i circumflex, four arrows.
    Put(2, 2, "\xC9" + std::string(24, '\xCD') + "\xBB", 0x1E);
    Put(2, 3, "\xBA ROMANIAN \x86 \x83 \x8C         \xBA", 0x1E);
    Put(2, 4, "\xBA ARROWS \x10 \x11 \x1E \x1F         \xBA", 0x1E);
    Put(2, 5, "\xC8" + std::string(24, '\xCD') + "\xBC", 0x1E);
    // Bright backgrounds: the attribute's bit 7 is intensity, not blinking.
    Put(2, 7, " BRIGHT ", 0xE0);
    Put(11, 7, " WHITE ", 0xF1);
    Put(19, 7, " SHADE \xB0\xB1\xB2\xDB ", 0x9F);
    Put(2, 9, "COLOURS " + std::to_string(backEnd_.ColourCount()), 0x07);
    Put(2, 10, "SIZE " + std::to_string(size_.width) + "x" + std::to_string(size_.height) +
                   " RESIZES " + std::to_string(resizes_), 0x07);
    Put(2, 11, "MOUSE " + mouse_, 0x07);
    std::string status = "EVENTS " + std::to_string(events_) + " KEYS";
    for (const std::string& k : keys_) status += " " + k;
    Put(0, size_.height - 1, status, 0x70);

    std::vector<term::CellChange> changes;
    changes.reserve(cells_.size());
    for (int32_t y = 0; y < size_.height; ++y) {
      for (int32_t x = 0; x < size_.width; ++x) changes.push_back({x, y, cells_[size_t(y) * size_t(size_.width) + size_t(x)]});
    }
    backEnd_.Draw(changes);
    backEnd_.SetCursor(0, 0, false, false);
  }

  term::NcursesBackEnd& backEnd_;
  term::ScreenSize size_;
  std::vector<term::Cell> cells_;
  std::vector<std::string> keys_;
  std::string mouse_ = "-";
  int events_ = 0;
  int resizes_ = 0;
};

}  // namespace

int main() {
  try {
    term::NcursesBackEnd backEnd;
    return Probe(backEnd).Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "term_probe: %s\n", e.what());
    return 2;
  }
}
