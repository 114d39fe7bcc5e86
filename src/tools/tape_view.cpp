/*
 * Keeps a column of numbers and works out their running total from events it sees ahead of the
 * other views. TapeEvent passes each event to the one open view, where TakeEvent sets the
 * operator, removes the last entry, copies the total, or reads a number and gives it to Pick. Pick
 * and RemoveLast change the entries, then recalculate and redraw in that order, so the drawn total
 * matches the rows above it. The view's constructor and destructor maintain the openTape pointer
 * that the free functions rely on.
 */
#include "tools/tape_view.h"

#include <cmath>
#include <memory>

#include "platform/text/number_text.h"
#include "platform/tv/program.h"
#include "tools/number_format.h"
#include "tools/screen_number.h"
#include "ui/clipboard.h"
#include "ui/user_interface.h"

namespace brolaj {
namespace {

using text::Amount;

constexpr int32_t kTapeWidth = 18;
// Eight entries plus the title, the rule, the total, the operator row and the closing row make 13
// rows.
constexpr int32_t kTapeHeight = int32_t(kMaxTapeEntries) + 5;
// Values are written with 2 decimals, right-aligned after the operator column.
constexpr int32_t kValueWidth = kTapeWidth - 1;
constexpr uint8_t kTapeColor = 2;

// Not an owner: the group the view is inserted into owns it, and the destructor resets this
// pointer.
TapeView* openTape = nullptr;

std::string RightAligned(const std::string& s) {
  // The size test comes first because the unsigned subtraction would wrap for a longer string.
  return s.size() >= size_t(kValueWidth) ? s : std::string(size_t(kValueWidth) - s.size(), ' ') + s;
}

// The value as its column shows it; none when it does not fit.
std::optional<std::string> ValueText(Amount value) {
  // Infinity and NaN, as left by a division by zero, have no text here, so Draw shows "Error" and
  // nothing is copied.
  if (!std::isfinite(value)) return std::nullopt;
  std::string s = text::FormatFixed(value, 2);
  if (s.size() > size_t(kValueWidth)) return std::nullopt;
  return s;
}

// The view that has the focus, inside the innermost modal view.
tv::TView* FocusedView() {
  // Starting at the modal view and following each group's current child leads through nested
  // groups to the view that receives the keys; a group without a current child is itself the
  // answer.
  tv::TView* v = tv::TProgram::application ? tv::TProgram::application->TopView() : nullptr;
  while (auto* group = dynamic_cast<tv::TGroup*>(v)) {
    if (!group->current) break;
    v = group->current;
  }
  return v;
}

bool IsOperatorKey(uint8_t c) { return c == '*' || c == '+' || c == '-' || c == '/'; }

}  // namespace

uint8_t TapeOperator = 0;

// On an 80 by 25 screen the rectangle runs from (0, 11) to (18, 24), which leaves row 24 to the
// status line.
TapeView::TapeView(const tv::TRect& screen)
    : TView(tv::TRect(screen.a.x, screen.b.y - 1 - kTapeHeight, screen.a.x + kTapeWidth, screen.b.y - 1)) {
  // Both horizontal edges follow the owner's bottom edge, so the height stays the same when the
  // screen is resized.
  growMode = tv::gfGrowLoY | tv::gfGrowHiY;
  entries_.reserve(kMaxTapeEntries);
  openTape = this;
}

TapeView::~TapeView() {
  // The comparison keeps a view that is no longer the registered one from clearing the pointer to
  // its successor.
  if (openTape == this) openTape = nullptr;
}

void TapeView::Draw() {
  const uint8_t color = MapColor(kTapeColor);
  const auto row = [&](int32_t y, const std::string& text) {
    tv::TDrawBuffer b;
    // Blanking the full width first removes what a longer text left on the row.
    b.MoveChar(0, ' ', color, size.x);
    b.MoveStr(0, text, color);
    WriteLine(0, y, size.x, 1, b);
  };
  row(0, "\xDF ORVEX \xDF");
  const size_t count = entries_.size();
  // With two entries they take rows 1 and 2, the rule row 3 and the total row 4; the rows below
  // are blanked. With eight, the total lands on row 10, the last one this loop reaches.
  for (int32_t y = 1; y <= size.y - 3; ++y) {
    const size_t i = size_t(y - 1);
    if (i < count) {
      const char op = i == 0 ? ' ' : char(entries_[i].op);
      row(y, op + RightAligned(ValueText(entries_[i].value).value_or("")));
    } else if (i == count) {
      row(y, std::string(size_t(size.x), '\xC4'));
    } else if (i == count + 1) {
      row(y, "=" + RightAligned(TotalText().value_or("Error")));
    } else {
      row(y, "");
    }
  }
  row(size.y - 2, " +++ --- *** /// ");
  row(size.y - 1, std::string(23, '\xDC'));
}

// Works strictly from top to bottom without operator precedence: 10, + 5, * 2 gives 30. The first
// entry's operator is stored but neither applied nor drawn.
void TapeView::Recalculate() {
  total_ = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Amount v = entries_[i].value;
    if (i == 0) {
      total_ = v;
      continue;
    }
    switch (entries_[i].op) {
      case '*':
      case '.': total_ *= v; break;
      case '-': total_ -= v; break;
      case '/':
      case ':': total_ /= v; break;
      default: total_ += v; break;
    }
  }
}

std::optional<std::string> TapeView::TotalText() const { return ValueText(total_); }

void TapeView::Pick(Amount value) {
  // Checking the width here means each stored value has a text when Draw asks for it.
  if (entries_.size() >= kMaxTapeEntries || !ValueText(value)) {
    CurrentUserInterface().Beep();
    return;
  }
  entries_.push_back({TapeOperator ? TapeOperator : uint8_t('+'), value});
  Recalculate();
  DrawView();
}

void TapeView::RemoveLast() {
  if (entries_.empty()) return;
  entries_.pop_back();
  Recalculate();
  DrawView();
}

void TapeView::TakeEvent(tv::TEvent& event) {
  bool copy = false;
  bool paste = false;
  switch (event.what) {
    case tv::evMouseDown:
      if (event.mouse.doubleClick && (event.mouse.buttons & tv::mbLeftButton) && tv::TScreen::Current()) {
        const Amount value = ReadScreenNumber(*tv::TScreen::Current(), event.mouse.where.x, event.mouse.where.y,
                                              ThousandsDelimiters);
        // Zero doubles as "no number found", so a zero on the screen is not added; the double
        // click is consumed either way.
        if (value != 0) Pick(value);
        DrawView();
        ClearEvent(event);
      }
      return;
    case tv::evKeyDown: {
      const uint8_t c = event.keyDown.CharCode();
      if (IsOperatorKey(c)) {
        const tv::TView* focused = FocusedView();
        // Returns with the event uncleared, so the path line still receives the character.
        if (focused && (focused->options & ofPathLine)) return;
        TapeOperator = c;
        DrawView();
        ClearEvent(event);
        return;
      }
      // On an empty tape Del falls through with copy and paste both false and so reaches the other
      // views.
      if (event.keyDown.keyCode == tv::kbDel && !entries_.empty()) {
        RemoveLast();
        ClearEvent(event);
        return;
      }
      copy = event.keyDown.keyCode == tv::kbCtrlIns;
      paste = event.keyDown.keyCode == tv::kbShiftIns;
      break;
    }
    case tv::evCommand:
      // The status line turns Ctrl+Ins and Shift+Ins into these before anything else sees them.
      copy = event.message.command == cmCopyNumber;
      paste = event.message.command == cmPasteNumber;
      break;
    default: return;
  }
  if (copy && !entries_.empty()) {
    // A total without a text leaves the clipboard as it was, yet the key is still consumed.
    if (const auto total = TotalText()) SetClipboardText(*total);
    ClearEvent(event);
  } else if (paste) {
    // Text that does not parse becomes 0 and adds nothing, like a real zero.
    const Amount value = text::ParseAmount(ClipboardText()).value_or(0);
    if (value != 0) Pick(value);
    DrawView();
    ClearEvent(event);
  }
}

TapeView* Tape() { return openTape; }

void OpenTape() {
  tv::TProgram* app = tv::TProgram::application;
  if (openTape || !app) return;
  app->Insert(std::make_unique<TapeView>(app->GetExtent()));
}

void CloseTape() {
  // Deleting through the owner destroys the view, and its destructor sets openTape back to null.
  if (openTape && openTape->owner) openTape->owner->Delete(openTape);
}

void TapeEvent(tv::TEvent& event) {
  if (openTape) openTape->TakeEvent(event);
}

}  // namespace brolaj
