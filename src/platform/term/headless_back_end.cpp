/*
 * Plays a queued script to the program and keeps the cells it draws. The script methods append
 * steps to script_ and return the object for chaining; a step takes effect when ReadEvent reaches
 * it. ReadEvent runs checks and passes over conditions already met until it has an input to return
 * or idle time to report. The clock nowMs_ moves only there, by the time a Wait or Until step uses
 * up, so it does not depend on real time.
 */
#include "platform/term/headless_back_end.h"

#include <algorithm>
#include <utility>

#include "platform/term/key_codes.h"
#include "platform/text/cp437.h"

namespace term {

// A negative size gives an empty grid; cast to size_t unclamped, it would ask for a huge one.
HeadlessBackEnd::HeadlessBackEnd(int32_t width, int32_t height)
    : size_{width, height}, cells_(size_t(std::max(width, 0)) * size_t(std::max(height, 0))) {}

HeadlessBackEnd& HeadlessBackEnd::Push(Step step) {
  script_.push_back(std::move(step));
  return *this;
}

HeadlessBackEnd& HeadlessBackEnd::Key(uint16_t keyCode, uint8_t shiftState) {
  return Push({Step::Kind::Input, InputEvent::Key(keyCode, shiftState)});
}

HeadlessBackEnd& HeadlessBackEnd::Type(std::string_view text) {
  for (char c : text) Key(KeyForChar(uint8_t(c)));
  return *this;
}

HeadlessBackEnd& HeadlessBackEnd::Mouse(int32_t x, int32_t y, uint8_t buttons) {
  return Push({Step::Kind::Input, InputEvent::Mouse(x, y, buttons)});
}

HeadlessBackEnd& HeadlessBackEnd::Click(int32_t x, int32_t y, uint8_t button) {
  Mouse(x, y, button);
  return Mouse(x, y, 0);
}

HeadlessBackEnd& HeadlessBackEnd::Resize(int32_t width, int32_t height) {
  return Push({Step::Kind::Input, InputEvent::Resize(width, height)});
}

HeadlessBackEnd& HeadlessBackEnd::Wait(int32_t ms) {
  Step step{Step::Kind::Wait};
  step.ms = ms;
  return Push(std::move(step));
}

HeadlessBackEnd& HeadlessBackEnd::Do(std::function<void()> check) {
  Step step{Step::Kind::Do};
  step.action = std::move(check);
  return Push(std::move(step));
}

HeadlessBackEnd& HeadlessBackEnd::Until(std::function<bool()> condition, std::string what,
                                        int32_t limitMs) {
  Step step{Step::Kind::Until};
  step.condition = std::move(condition);
  step.what = std::move(what);
  step.ms = limitMs;
  return Push(std::move(step));
}

HeadlessBackEnd& HeadlessBackEnd::UntilText(std::string text, int32_t limitMs) {
  std::string what = "the screen shows \"" + text + "\"";
  return Until([this, text = std::move(text)] { return Contains(text); }, std::move(what), limitMs);
}

std::optional<InputEvent> HeadlessBackEnd::ReadEvent(int32_t timeoutMs) {
  while (!script_.empty()) {
    Step& step = script_.front();
    switch (step.kind) {
      case Step::Kind::Input: {
        // Copied, because pop_front destroys the step that `step` refers to.
        InputEvent e = step.input;
        script_.pop_front();
        if (e.kind == InputEvent::Kind::Resize) {
          // Size and grid change together, because cells are indexed as y * width + x. The new
          // grid is blank, so the program has to draw everything again.
          size_ = {e.x, e.y};
          cells_.assign(size_t(std::max(e.x, 0)) * size_t(std::max(e.y, 0)), Cell{});
        }
        return e;
      }
      case Step::Kind::Wait: {
        if (step.ms <= 0) {
          script_.pop_front();
          continue;
        }
        // Wait(100) with timeouts of 55 returns none twice, after 55 and then 45 ms. A timeout of
        // 0 leaves both the wait and the clock as they are.
        const int32_t passed = std::min(step.ms, std::max(timeoutMs, 0));
        step.ms -= passed;
        nowMs_ += passed;
        if (step.ms <= 0) script_.pop_front();
        return std::nullopt;
      }
      case Step::Kind::Do: {
        // Taken out and popped first, so the check may append steps or call ReadEvent without
        // being run again.
        auto action = std::move(step.action);
        script_.pop_front();
        action();
        continue;
      }
      case Step::Kind::Until: {
        // Tested before the limit, so a condition that comes true on the last tick still passes.
        if (step.condition()) {
          script_.pop_front();
          continue;
        }
        if (step.ms <= 0) {
          throw ScriptExhausted("headless screen: gave up waiting until " + step.what +
                                "; the screen shows:\n" + Text());
        }
        // At least 1 ms, so that polling with a timeout of 0 still runs the limit down. In full
        // ticks of 55 a limit of 10000 lasts 182 of them.
        const int32_t passed = std::max(1, std::min(kTickMs, timeoutMs));
        step.ms -= passed;
        nowMs_ += passed;
        return std::nullopt;
      }
    }
  }
  throw ScriptExhausted("headless screen: the script ran out while the program waits for input; "
                        "the screen shows:\n" + Text());
}

void HeadlessBackEnd::Draw(std::span<const CellChange> changes) {
  for (const CellChange& c : changes) {
    if (c.x < 0 || c.y < 0 || c.x >= size_.width || c.y >= size_.height) continue;
    cells_[size_t(c.y) * size_t(size_.width) + size_t(c.x)] = c.cell;
  }
  // Counts the cells received, including those skipped as off the screen.
  cellsInLastDraw_ = int64_t(changes.size());
  cellsDrawn_ += cellsInLastDraw_;
}

void HeadlessBackEnd::SetCursor(int32_t x, int32_t y, bool visible, bool) {
  cursorX_ = x;
  cursorY_ = y;
  cursorVisible_ = visible;
}

Cell HeadlessBackEnd::CellAt(int32_t x, int32_t y) const {
  // Off the screen a default blank is returned, so TextAt pads with spaces there.
  if (x < 0 || y < 0 || x >= size_.width || y >= size_.height) return Cell{};
  return cells_[size_t(y) * size_t(size_.width) + size_t(x)];
}

std::string HeadlessBackEnd::TextAt(int32_t x, int32_t y, int32_t width) const {
  std::string out;
  for (int32_t i = x; i < x + width; ++i) {
    const uint8_t ch = CellAt(i, y).ch;
    text::AppendUtf8(out, ch == 0 ? U' ' : text::Cp437ToUnicode(ch));
  }
  return out;
}

std::string HeadlessBackEnd::Row(int32_t y) const { return TextAt(0, y, size_.width); }

std::string HeadlessBackEnd::Text() const {
  std::string out;
  for (int32_t y = 0; y < size_.height; ++y) {
    std::string row = Row(y);
    // In a blank row find_last_not_of gives npos; npos + 1 is 0, so the whole row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    if (y > 0) out += '\n';
    out += row;
  }
  return out;
}

bool HeadlessBackEnd::Contains(std::string_view utf8) const {
  for (int32_t y = 0; y < size_.height; ++y) {
    // Searched row by row, so text that runs on into the next row is not found.
    if (Row(y).find(utf8) != std::string::npos) return true;
  }
  return false;
}

}  // namespace term
