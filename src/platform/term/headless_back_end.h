// The back end of the tests: the screen is a grid of cells in memory that a test reads as
// text (CP437 shown as Unicode, code 0 as a blank) and as attributes, and input comes from a
// script of keys, mouse reports, waits on a fake clock, checks and conditions to wait for.
// When the toolkit asks for input after the script has run out, the test fails at once with
// ScriptExhausted instead of waiting for a user who is not there.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/back_end.h"

namespace term {

class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HeadlessBackEnd : public BackEnd {
 public:
  // One tick of the PC timer, 1/18.2 of a second, rounded to milliseconds.
  static constexpr int32_t kTickMs = 55;

  HeadlessBackEnd(int32_t width, int32_t height);

  // --- the script, consumed in order by ReadEvent ---
  HeadlessBackEnd& Key(uint16_t keyCode, uint8_t shiftState = 0);
  // Each CP437 byte of `text` typed as its plain key.
  HeadlessBackEnd& Type(std::string_view text);
  // The mouse now at (x, y) with these buttons held (kMouseLeft, kMouseRight).
  HeadlessBackEnd& Mouse(int32_t x, int32_t y, uint8_t buttons);
  // Press and release of `button` at (x, y).
  HeadlessBackEnd& Click(int32_t x, int32_t y, uint8_t button = kMouseLeft);
  HeadlessBackEnd& Resize(int32_t width, int32_t height);
  // Nothing happens for `ms` milliseconds of the fake clock; the toolkit sees idle time.
  HeadlessBackEnd& Wait(int32_t ms);
  HeadlessBackEnd& Ticks(int32_t ticks) { return Wait(ticks * kTickMs); }
  // Runs `check` when the toolkit next asks for input (the screen is drawn by then).
  HeadlessBackEnd& Do(std::function<void()> check);
  // Lets idle time pass, one tick at a time, until `condition` holds; fails the test with
  // `what` when it still does not hold after `limitMs` milliseconds of fake time.
  HeadlessBackEnd& Until(std::function<bool()> condition, std::string what, int32_t limitMs = 10000);
  // Until the screen shows `text` (UTF-8) somewhere.
  HeadlessBackEnd& UntilText(std::string text, int32_t limitMs = 10000);
  size_t StepsLeft() const { return script_.size(); }

  // --- the screen as the tests read it ---
  // The rows as UTF-8, each without its trailing blanks, joined with '\n'.
  std::string Text() const;
  // Row y exactly, all columns, as UTF-8.
  std::string Row(int32_t y) const;
  // `width` cells of row y from column x, as UTF-8.
  std::string TextAt(int32_t x, int32_t y, int32_t width) const;
  bool Contains(std::string_view utf8) const;
  Cell CellAt(int32_t x, int32_t y) const;
  uint8_t AttrAt(int32_t x, int32_t y) const { return CellAt(x, y).attr; }
  // Cells received in all Draw calls so far, and in the last one.
  int64_t CellsDrawn() const { return cellsDrawn_; }
  int64_t CellsInLastDraw() const { return cellsInLastDraw_; }
  int32_t CursorX() const { return cursorX_; }
  int32_t CursorY() const { return cursorY_; }
  bool CursorVisible() const { return cursorVisible_; }
  int32_t Beeps() const { return beeps_; }

  // --- BackEnd ---
  ScreenSize Size() const override { return size_; }
  void Draw(std::span<const CellChange> changes) override;
  void SetCursor(int32_t x, int32_t y, bool visible, bool block) override;
  std::optional<InputEvent> ReadEvent(int32_t timeoutMs) override;
  int64_t NowMs() const override { return nowMs_; }
  void Beep() override { ++beeps_; }

 private:
  struct Step {
    enum class Kind { Input, Wait, Do, Until } kind;
    InputEvent input;
    int32_t ms = 0;  // Wait: time left; Until: limit left
    std::function<void()> action;
    std::function<bool()> condition;
    std::string what;
  };

  HeadlessBackEnd& Push(Step step);

  ScreenSize size_;
  std::vector<Cell> cells_;
  std::deque<Step> script_;
  int64_t nowMs_ = 0;
  int64_t cellsDrawn_ = 0;
  int64_t cellsInLastDraw_ = 0;
  int32_t cursorX_ = 0;
  int32_t cursorY_ = 0;
  bool cursorVisible_ = false;
  int32_t beeps_ = 0;
};

}  // namespace term
