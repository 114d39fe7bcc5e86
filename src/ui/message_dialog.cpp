/*
 * Sizes, builds and runs modal message boxes and picks the sound each one makes. DialogMessageBox
 * gets a rectangle from MessageBoxBounds and hands it to MessageBoxRect, which draws a random
 * eligible signal, adds the text and the flagged buttons, and returns the command that ended the
 * box. While the box runs, MessageDialog turns right clicks and an expired deadline into Enter
 * before the base dialog sees the event. Sounds go through one replaceable MessageSounds object.
 */
#include "ui/message_dialog.h"

#include <algorithm>
#include <memory>
#include <random>

#include "platform/tv/button.h"
#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"
#include "ui/message_box.h"
#include "ui/seconds_counter.h"

namespace brolaj {

bool AutoCloseMessages = false;

namespace {

// Stands in while nothing is installed, so callers of CurrentMessageSounds need no null check.
class SilentSounds : public MessageSounds {
 public:
  std::vector<bool> Eligibility() const override { return {}; }
  void PlaySignal(uint8_t) override {}
  void Tone(uint16_t, uint16_t) override {}
};

MessageSounds* installedSounds = nullptr;

constexpr size_t kMaxTitle = 80;
constexpr int32_t kBoxWidth = 40;
// The box's columns and rows around its text area: the frame, the margins and the buttons.
constexpr int32_t kTextMarginColumns = 5;
constexpr int32_t kTextMarginRows = 5;

struct ButtonKind {
  const char* name;
  uint16_t command;
};
// Indexed by the button bits from 0x0100 up.
constexpr ButtonKind kButtons[] = {
    {"~D~a", cmYes}, {"~N~u", cmNo}, {"O~K~", cmOK}, {"Cancel", cmCancel}, {"~D~a", cmYes}};

// A whole number from 1 to n, uniformly.
int32_t RandomFromOneTo(int32_t n) {
  static std::minstd_rand generator{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(1, n)(generator);
}

uint8_t ChooseSoundIndex() {
  const std::vector<bool> eligibility = CurrentMessageSounds().Eligibility();
  const int32_t n = int32_t(std::count(eligibility.begin(), eligibility.end(), true));
  // The distribution needs a range of at least one value, so an empty choice asks for signal 1,
  // which SoundIndexFor does not find and answers with kNoSound.
  return SoundIndexFor(eligibility, n == 0 ? 1 : RandomFromOneTo(n));
}

int32_t LineCount(const std::string& text) {
  // A text without \r still counts as one line, even when empty.
  return 1 + int32_t(std::count(text.begin(), text.end(), '\r'));
}

}  // namespace

MessageSounds& CurrentMessageSounds() {
  static SilentSounds silent;
  return installedSounds ? *installedSounds : silent;
}

MessageSounds* SetMessageSounds(MessageSounds* sounds) {
  MessageSounds* previous = installedSounds;
  // The object must outlive its installation; the returned pointer lets the caller put the former
  // one back.
  installedSounds = sounds;
  return previous;
}

uint8_t SoundIndexFor(const std::vector<bool>& eligibility, int32_t k) {
  int32_t seen = 0;
  for (size_t i = 0; i < eligibility.size() && i < kNoSound; ++i) {
    // `seen` advances only on eligible signals: for {false, true, true} and k = 2 the result is 3,
    // a position in the whole list. The loop bound keeps i + 1 within a byte.
    if (eligibility[i] && ++seen == k) return uint8_t(i + 1);
  }
  return kNoSound;
}

void RightClickAsEnter(tv::TEvent& event) {
  if (event.what == tv::evMouseDown && (event.mouse.buttons & tv::mbRightButton)) {
    event = tv::TEvent::Key(tv::kbEnter);
  }
}

MessageDialog::MessageDialog(const tv::TRect& bounds, const std::string& title)
    : tv::TDialog(bounds, title.substr(0, kMaxTitle)) {
  helpCtx = tv::hcNoContext;
}

void MessageDialog::HandleEvent(tv::TEvent& event) {
  RightClickAsEnter(event);
  // The difference is taken in 32 bits, as the counter runs.
  if (event.what == tv::evNothing && Deadline != kNever &&
      int32_t(uint32_t(SecondsCounter) - uint32_t(Deadline)) > 0) {
    // The strict comparison means a deadline of 100 holds at counter 100 and expires at 101. The
    // event is replaced in place, so the base call below handles Enter in this same pass.
    event = tv::TEvent::Key(tv::kbEnter);
    MessageSounds& sounds = CurrentMessageSounds();
    sounds.Tone(500, 70);
    sounds.Tone(100, 70);
    sounds.Tone(500, 70);
  }
  tv::TDialog::HandleEvent(event);
  if (!Played) {
    // Set before playing, so that an event handled during the signal cannot start it again.
    Played = true;
    CurrentMessageSounds().PlaySignal(SoundIndex);
  }
}

uint16_t MessageBoxRect(const tv::TRect& bounds, const std::string& text, uint16_t flags) {
  if (!tv::TProgram::application) return cmCancel;
  auto dialog = std::make_unique<MessageDialog>(bounds, MessageTitle(flags));
  dialog->SoundIndex = ChooseSoundIndex();
  const int32_t width = bounds.Width();
  const int32_t height = bounds.Height();
  dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(3, 2, width - 2, height - 3), text));

  // Each button is 10 columns (shadow included) with 2 between them, centred on the box.
  std::vector<size_t> chosen;
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    if (flags & (0x0100 << i)) chosen.push_back(i);
  }
  // Only a box with a single button may close itself, as there is no choice to make for the user.
  // The current count as deadline makes it expire at the next change of the counter.
  if (chosen.size() == 1 && AutoCloseMessages) dialog->Deadline = SecondsCounter;
  // n buttons span 12n - 2 columns. Two in a 40-column box start at (40 - 22) / 2 = 9 and 21.
  int32_t x = (width - (int32_t(chosen.size()) * 12 - 2)) / 2;
  for (size_t i : chosen) {
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(x, height - 3, x + 10, height - 1),
                                                 kButtons[i].name, kButtons[i].command, tv::bfNormal));
    x += 12;
  }
  dialog->SelectNext(false);
  return tv::TProgram::application->ExecView(dialog.get());
}

tv::TRect MessageBoxBounds(const std::string& text) {
  // Without a desktop the size is 40 by 0, which skips both the widening loop and the height limit
  // below.
  tv::TPoint desk{kBoxWidth, 0};
  if (tv::TProgram::deskTop) desk = tv::TProgram::deskTop->size;
  // The text's lines as they wrap, and a blank row under them while the desktop has room; a
  // text that still does not fit widens the box, up to the desktop's width.
  const auto rowsAt = [&text](int32_t width) {
    // The count of \r-separated lines is a lower bound for the wrapped row count.
    return std::max(LineCount(text), tv::WrappedRowCount(text, width - kTextMarginColumns));
  };
  int32_t width = kBoxWidth;
  while (width < desk.x && rowsAt(width) + kTextMarginRows > desk.y) ++width;
  // On a desktop 23 rows high, a text of 20 rows at width 40 needs 25, so the box widens until it
  // wraps to 18 or fewer. At 18 the height comes to 24 and is cut to 23, which drops the blank
  // row.
  int32_t height = rowsAt(width) + kTextMarginRows + 1;
  // The lower limit of 6 leaves one row of text on a very low desktop.
  if (desk.y > 0 && height > desk.y) height = std::max(desk.y, kTextMarginRows + 1);
  const int32_t x = (desk.x - width) / 2;
  const int32_t y = (desk.y - height) / 2;
  return tv::TRect(x, y, x + width, y + height);
}

uint16_t DialogMessageBox(const std::string& text, uint16_t flags) {
  return MessageBoxRect(MessageBoxBounds(text), text, flags);
}

}  // namespace brolaj
