#define NCURSES_WIDECHAR 1
#include "platform/term/ncurses_back_end.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/text/cp437.h"

namespace term {
namespace {

// The wait for the rest of an escape sequence, and so for telling a lone Esc from Alt with a
// key, unless the user chose one with ncursesw's ESCDELAY (longer on a terminal that cannot
// send Alt, so that Esc and then a key make Alt with it).
constexpr int kEscDelayMs = 25;

// Button presses and releases, motion while a button is held, positions in SGR form.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// DECSCUSR cursor shapes: blinking underline for the normal cursor, blinking block for
// insert mode, as on the PC.
constexpr int kUnderlineCursor = 3;
constexpr int kBlockCursor = 1;

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The character type of the environment when it is UTF-8, otherwise C.UTF-8.
void TakeUtf8CharacterType() {
  if (std::setlocale(LC_CTYPE, "") && LocaleIsUtf8()) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) && LocaleIsUtf8()) return;
  }
  throw std::runtime_error("No UTF-8 locale is installed (C.UTF-8 is needed to draw the screen).");
}

// A terminfo string without its padding ("$<5>"); empty when the terminal has none.
std::string TerminfoString(const char* name) {
  const char* s = tigetstr(name);
  if (!s || s == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// The PC's colour numbers (blue in bit 0, red in bit 2) as curses numbers (red in bit 0).
int16_t CursesColour(int pc) { return int16_t(((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2) | (pc & 8)); }

// One third and two thirds of full intensity, in the EGA's six colour bits.
std::string EgaRgb(uint8_t ega) {
  auto level = [ega](int high, int low) { return ((ega >> high) & 1) * 0xAA + ((ega >> low) & 1) * 0x55; };
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02x/%02x/%02x", level(2, 5), level(1, 4), level(0, 3));
  return buffer;
}

}  // namespace

NcursesBackEnd::NcursesBackEnd() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("The screen needs a terminal: standard input and output are not one.");
  }
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  savedLocale_ = locale ? locale : "C";
  try {
    TakeUtf8CharacterType();
    // Before ncursesw starts: it then leaves these signals to us.
    restore_ = std::make_unique<TerminalRestore>(STDIN_FILENO);
    screen_ = newterm(nullptr, stdout, stdin);
    const char* type = std::getenv("TERM");
    const std::string typeName = type ? type : "";
    if (!screen_) throw std::runtime_error("The terminal type \"" + typeName + "\" is not known.");
    // A terminal that cannot place the cursor would draw the screen unseen.
    const char* addressing = tigetstr(const_cast<char*>("cup"));
    if (addressing == nullptr || addressing == reinterpret_cast<char*>(-1)) {
      endwin();
      delscreen(screen_);
      screen_ = nullptr;
      throw std::runtime_error("The terminal type \"" + typeName +
                               "\" cannot place the cursor: start brolaj in a full-screen terminal "
                               "(xterm, tmux, the Linux console).");
    }
  } catch (...) {
    restore_.reset();
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
    throw;
  }
  set_term(screen_);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  if (!std::getenv("ESCDELAY")) set_escdelay(kEscDelayMs);
  // Mouse reports are decoded by TerminalInput, which knows the SGR form.
  keyok(KEY_MOUSE, FALSE);

  const char* type = std::getenv("TERM");
  linuxConsole_ = type && std::string_view(type).starts_with("linux");
  if (has_colors() && start_color() == OK) colours_ = COLORS >= 16 ? 16 : COLORS >= 8 ? 8 : 0;
  cursorShape_ = TerminfoString("Ss");

  std::string undo(kMouseOff);
  if (!cursorShape_.empty()) undo += TerminfoString("Se").empty() ? "\x1b[0 q" : TerminfoString("Se");
  const std::string leave = TerminfoString("sgr0") + TerminfoString("cnorm") + TerminfoString("rmkx") +
                            TerminfoString("rmcup");
  const std::string_view paletteReset = linuxConsole_ ? "\x1b]R" : "\x1b]104\x07";
  if (!restore_->SetSequences(undo, leave, paletteReset)) {
    // A terminfo entry with absurdly long strings: the xterm sequences will do.
    restore_->SetSequences(kMouseOff, "\x1b[0m\x1b[?25h\x1b[?1049l", paletteReset);
  }

  const FunctionKeyLayout layout = FunctionKeyLayoutFor(TerminfoString("kf11"), TerminfoString("kf13"));
  input_ = std::make_unique<TerminalInput>([this](int32_t ms) { return ReadToken(ms); }, layout,
                                           std::max(ESCDELAY, kEscDelayMs));
  curs_set(0);
  cursorState_ = 0;
  UpdateSize();
  erase();
  refresh();
  WriteRaw(kMouseOn);
}

NcursesBackEnd::~NcursesBackEnd() { Shutdown(); }

void NcursesBackEnd::Shutdown() {
  if (!screen_) return;
  restore_->Undo();
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  restore_.reset();
  std::setlocale(LC_CTYPE, savedLocale_.c_str());
}

void NcursesBackEnd::WriteRaw(std::string_view bytes) {
  std::fflush(stdout);
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0) bytes.remove_prefix(size_t(n));
    else if (n < 0 && errno == EINTR) continue;
    else return;
  }
}

void NcursesBackEnd::UpdateSize() {
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  size_ = {columns, rows};
}

int16_t NcursesBackEnd::PairFor(int16_t foreground, int16_t background) {
  if (foreground == COLOR_WHITE && background == COLOR_BLACK) return 0;  // pair 0 is these
  int16_t& pair = pairs_[size_t(background) * 16 + size_t(foreground)];
  if (pair == 0 && nextPair_ < COLOR_PAIRS && init_pair(nextPair_, foreground, background) == OK) {
    pair = nextPair_++;
  }
  return pair;
}

const NcursesBackEnd::Look& NcursesBackEnd::LookOf(uint8_t attr) {
  Look& look = looks_[attr];
  if (look.ready) return look;
  const int fg = attr & 0x0F;
  const int bg = attr >> 4;
  attr_t attrs = A_NORMAL;
  if (colours_ == 16) {
    look.pair = PairFor(CursesColour(fg), CursesColour(bg));
  } else if (colours_ == 8) {
    look.pair = PairFor(CursesColour(fg & 7), CursesColour(bg & 7));
    if (fg & 8) attrs |= A_BOLD;
  } else {
    // The monochrome adapter: a light background is reverse video, colour 1 on black
    // underlined, black on black hidden; the bright bit is bold (dim on reverse for dark
    // grey), and bit 7 blinks.
    if (bg & 7) {
      attrs |= A_REVERSE;
      if (fg & 8) attrs |= (fg & 7) == 0 ? A_DIM : A_BOLD;
    } else if ((fg & 7) == 0 && !(fg & 8)) {
      attrs |= A_INVIS;
    } else {
      if ((fg & 7) == 1) attrs |= A_UNDERLINE;
      if (fg & 8) attrs |= A_BOLD;
    }
    if (bg & 8) attrs |= A_BLINK;
  }
  look.attrs = attrs;
  look.ready = true;
  return look;
}

void NcursesBackEnd::Draw(std::span<const CellChange> changes) {
  if (!screen_) return;
  for (const CellChange& c : changes) {
    if (c.x < 0 || c.y < 0 || c.x >= size_.width || c.y >= size_.height) continue;
    const char32_t glyph = text::Cp437ToUnicode(c.cell.ch);
    const wchar_t wide[2] = {glyph == 0 ? L' ' : wchar_t(glyph), 0};
    const Look& look = LookOf(c.cell.attr);
    cchar_t cell;
    setcchar(&cell, wide, attr_t(look.attrs), look.pair, nullptr);
    mvwadd_wch(stdscr, c.y, c.x, &cell);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void NcursesBackEnd::SetCursorShape(bool block) {
  if (cursorShape_.empty()) {
    curs_set(block ? 2 : 1);
    return;
  }
  curs_set(1);
  putp(tiparm(cursorShape_.c_str(), block ? kBlockCursor : kUnderlineCursor));
}

void NcursesBackEnd::SetCursor(int32_t x, int32_t y, bool visible, bool block) {
  if (!screen_) return;
  const int state = !visible ? 0 : block ? 2 : 1;
  if (state != cursorState_) {
    if (state == 0) curs_set(0);
    else SetCursorShape(block);
    cursorState_ = state;
  }
  if (visible && x >= 0 && y >= 0 && x < size_.width && y < size_.height) wmove(stdscr, y, x);
  wnoutrefresh(stdscr);
  doupdate();
}

std::optional<TerminalToken> NcursesBackEnd::ReadToken(int32_t timeoutMs) {
  wtimeout(stdscr, timeoutMs);
  wint_t ch = 0;
  const int result = wget_wch(stdscr, &ch);
  if (result == ERR) return std::nullopt;
  if (result != KEY_CODE_YES) return TerminalToken::Char(char32_t(ch));
  if (ch == KEY_RESIZE) return TerminalToken::Resize();
  const char* name = keyname(int(ch));
  return TerminalToken::Key(name ? name : "");
}

std::optional<InputEvent> NcursesBackEnd::ReadEvent(int32_t timeoutMs) {
  if (!screen_) return std::nullopt;
  const int64_t deadline = NowMs() + std::max(timeoutMs, 0);
  for (;;) {
    const int64_t left = std::max<int64_t>(0, deadline - NowMs());
    std::optional<InputEvent> event = input_->Next(int32_t(left));
    if (event) {
      if (event->kind == InputEvent::Kind::Resize) {
        UpdateSize();
        // The terminal may have moved or cut what it showed: paint every cell again.
        clearok(curscr, TRUE);
        *event = InputEvent::Resize(size_.width, size_.height);
      }
      return event;
    }
    if (NowMs() >= deadline) return std::nullopt;
  }
}

int64_t NcursesBackEnd::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void NcursesBackEnd::Beep() {
  if (screen_) beep();
}

void NcursesBackEnd::SetPaletteRegister(int32_t index, uint8_t egaColour) {
  if (!screen_ || colours_ == 0 || index < 0 || index >= colours_) return;
  const int16_t colour = CursesColour(index);
  const std::string rgb = EgaRgb(egaColour);
  std::string sequence;
  if (linuxConsole_) {
    // ESC ] P n rrggbb, n a hex digit
    const char digits[] = "0123456789abcdef";
    sequence = std::string("\x1b]P") + digits[colour] + rgb.substr(0, 2) + rgb.substr(3, 2) + rgb.substr(6, 2);
  } else {
    sequence = "\x1b]4;" + std::to_string(colour) + ";rgb:" + rgb + "\x07";
  }
  WriteRaw(sequence);
  restore_->SetPaletteChanged(true);
}

void NcursesBackEnd::ResetPalette() {
  if (!screen_) return;
  WriteRaw(linuxConsole_ ? "\x1b]R" : "\x1b]104\x07");
  restore_->SetPaletteChanged(false);
}

}  // namespace term
