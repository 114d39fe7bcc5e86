// The tape: a small panel at the bottom left of the screen that collects up to eight
// numbers, each with an operator, and shows them with their running total. Numbers come
// from a double click on the screen or from the clipboard; "+ - * /" choose the operator of
// the next one, Del removes the last, Ctrl+Ins copies the total. The application hands it
// every event before any view sees it (TapeEvent), so it works inside dialogs too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/amount.h"
#include "platform/tv/view.h"

namespace brolaj {

constexpr size_t kMaxTapeEntries = 8;
// An option bit (one the toolkit leaves free) of an input line that holds a path or a file
// name: it keeps "+ - * /" while the tape is open, since a name may hold them ("*.txt", and
// "/" between the directories of a Linux path).
constexpr uint16_t ofPathLine = 0x1000;

// The operator of the next entry: "+", "-", "*" or "/"; 0 (which counts as "+") at start.
extern uint8_t TapeOperator;

struct TapeEntry {
  uint8_t op;
  text::Amount value;
};

class TapeView : public tv::TView {
 public:
  // 18 columns by kMaxTapeEntries + 5 rows at the bottom left of `screen`, just above the
  // status line; it follows the screen's size.
  explicit TapeView(const tv::TRect& screen);
  ~TapeView() override;

  // The title row, the entries, a rule, "=" and the total, the operators and a closing row,
  // in entry 2 of the application's palette.
  void Draw() override;

  // Adds `value` with TapeOperator; a full tape, or a value too wide for its column, gets
  // one bell instead.
  void Pick(text::Amount value);
  void RemoveLast();
  const std::vector<TapeEntry>& Entries() const { return entries_; }
  // The first value, then every further one applied by its operator ("*" or "." multiply,
  // "-" subtracts, "/" or ":" divide, anything else adds); 0 for an empty tape.
  text::Amount Total() const { return total_; }
  // The total with 2 decimals as the tape shows and copies it; none when it is no number
  // (a division by zero, an overflow) or too wide for its column.
  std::optional<std::string> TotalText() const;

  // The tape's share of the events: a left double click reads the number under the mouse;
  // "+ - * /" set the operator (a line with ofPathLine keeps them); Del and Ctrl+Ins (or
  // cmCopyNumber) act when the tape has entries; Shift+Ins (or cmPasteNumber) adds the
  // clipboard's number. What it takes is cleared; everything else passes unchanged.
  void TakeEvent(tv::TEvent& event);

 private:
  void Recalculate();

  std::vector<TapeEntry> entries_;
  text::Amount total_ = 0;
};

// The open tape, or null.
TapeView* Tape();
// Opens the tape over the application's views unless it is open.
void OpenTape();
// Closes the tape and drops its entries; nothing when it is not open.
void CloseTape();
// Gives `event` to the open tape; nothing when it is not open.
void TapeEvent(tv::TEvent& event);

}  // namespace brolaj
