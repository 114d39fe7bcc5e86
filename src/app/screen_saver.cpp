/*
 * Takes over the screen after enough idle seconds, slides tiles cut from the current picture,
 * gives the print queue its turns meanwhile, and asks for the password afterwards when the delay
 * is negative. CheckScreenSaver decides and calls RunScreenSaver, which returns once an event is
 * waiting. Both depend on shared globals: ScreenSaverDelay, which AskSaverDelay sets, IdleSeconds
 * and SaverActive.
 */
#include "app/screen_saver.h"

#include <charconv>
#include <cstdlib>
#include <random>

#include "data/session_settings.h"
#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "platform/tv/view.h"
#include "print/print_queue.h"
#include "print/queue_lock.h"
#include "print/queue_settings.h"
#include "tools/sliding_tiles.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"
#include "ui/seconds_counter.h"
#include "ui/user_interface.h"

namespace brolaj {

bool SaverActive = false;

namespace {

constexpr int32_t kSubStepMs = 50;
constexpr int32_t kPauseMs = 200;
constexpr uint16_t kInformation = mfInformation | mfOKButton;  // 0x0402

int RandomDraw() {
  static std::minstd_rand generator{std::random_device{}()};
  return int(generator() % 4);
}

SaverDraw& Draw() {
  static SaverDraw draw = RandomDraw;
  return draw;
}

// What the saver shows while the access password is asked: blanks over the whole desktop,
// in front of its windows, so that no figure shows behind the password box.
class Curtain : public tv::TView {
 public:
  explicit Curtain(const tv::TRect& bounds) : tv::TView(bounds) { growMode = tv::gfGrowAll; }
  void Draw() override {
    tv::TDrawBuffer b;
    b.MoveChar(0, ' ', SlidingTiles::kBlankAttr, size.x);
    WriteLine(0, 0, size.x, size.y, b);
  }
};

// The user while the saver owns the screen: the busy indicator of the queue's files is not
// shown over the tiles, and a message of the background printer puts the desktop back first
// so that its box is seen, then the saver goes on from there.
class SaverUserInterface : public UserInterface {
 public:
  SaverUserInterface(tv::TProgram& app, UserInterface& inner) : app_(app), inner_(inner) {}
  uint16_t ShowMessage(const std::string& text, uint16_t flags) override {
    // The hold is lifted before the repaint so that the desktop can show under the box, and taken
    // again only after the box has been painted over.
    app_.Screen().Hold(false);
    app_.Redraw();
    const uint16_t answer = inner_.ShowMessage(text, flags);
    app_.Redraw();
    app_.Screen().Hold(true);
    return answer;
  }
  void ShowNotice(const std::string& caption, const std::string& text) override { inner_.ShowNotice(caption, text); }
  void HideNotice() override { inner_.HideNotice(); }
  void ShowBusy() override {}
  void HideBusy() override {}
  void Beep() override { inner_.Beep(); }
  void ShutDown() override { inner_.ShutDown(); }

 private:
  tv::TProgram& app_;
  UserInterface& inner_;
};

// Adds in 64 bits so that the sum cannot overflow, then wraps at kNever: from kNever - 1 the
// counter goes to 1.
void AdvanceSecondsCounter() {
  const int64_t next = int64_t(SecondsCounter) + 2;
  SecondsCounter = int32_t(next >= kNever ? next - kNever : next);
}

}  // namespace

// The sign only tells whether to ask for the password, so -300 and 300 both wait 300 seconds.
// Widening first gives even the smallest 32-bit value an absolute value.
int64_t SaverIdleLimit(int32_t delay) { return std::llabs(int64_t(delay)); }

SaverDraw SetSaverDraw(SaverDraw draw) {
  SaverDraw previous = std::move(Draw());
  Draw() = draw ? std::move(draw) : SaverDraw(RandomDraw);
  return previous;
}

void RunScreenSaver(tv::TProgram& app) {
  tv::TScreen& screen = app.Screen();
  SlidingTiles tiles(screen.Width(), screen.Height());
  screen.Flush();  // the picture the tiles are cut from
  screen.Hold(true);
  SaverUserInterface ui(app, CurrentUserInterface());
  UserInterface* const previous = SetUserInterface(&ui);
  for (;;) {
    if (const auto direction = tiles.Choose(Draw())) {
      for (int step = 1; step <= SlidingTiles::kSubSteps; ++step) {
        tiles.SubStep(screen, *direction, step);
        screen.Flush();
        // The result is ignored so that a move runs to its end; an event that arrives meanwhile is
        // found by the check at the end of the round.
        app.WaitForEvent(kSubStepMs);
      }
      tiles.EndMove(*direction);
    }
    if (!PrintQueueOn || QueuePaused) {
      app.WaitForEvent(kPauseMs);
    } else {
      AdvanceSecondsCounter();
      QueueTick();
    }
    if (app.WaitForEvent(0)) break;
  }
  // The previous interface must be back before ui goes out of scope, or the global pointer would
  // outlive its object.
  SetUserInterface(previous);
  screen.Hold(false);
}

void CheckScreenSaver(tv::TProgram& app, bool restricted, const std::function<bool()>& checkAccess) {
  // The limit must be exceeded: with a delay of 300 the saver starts at 301. SaverActive keeps a
  // check made from within the password box or a message from starting a second saver.
  if (SaverActive || IdleSeconds <= SaverIdleLimit(ScreenSaverDelay)) return;
  SaverActive = true;
  RunScreenSaver(app);
  if (ScreenSaverDelay < 0 && !restricted && tv::TProgram::deskTop) {
    // The waking key is no answer to the password box.
    tv::TEvent waking;
    // The qualified call bypasses the application's own GetEvent, so the event is just taken and
    // dropped.
    app.tv::TProgram::GetEvent(waking);
    tv::TView* curtain = tv::TProgram::deskTop->Insert(std::make_unique<Curtain>(tv::TProgram::deskTop->GetExtent()));
    const int32_t delay = ScreenSaverDelay;
    ScreenSaverDelay = 0;
    // A refused password brings the tiles back until the next event; only an accepted one leaves
    // the loop.
    while (!checkAccess()) {
      RunScreenSaver(app);
      app.tv::TProgram::GetEvent(waking);
    }
    ScreenSaverDelay = delay;
    tv::TProgram::deskTop->Delete(curtain);
  }
  app.Redraw();
  SaverActive = false;
  IdleSeconds = 0;
}

void AskSaverDelay() {
  // Off is shown and typed as 0 but stored as kScreenSaverOff, since a stored 0 would start the
  // saver after one idle second.
  std::string text = std::to_string(ScreenSaverDelay == kScreenSaverOff ? 0 : ScreenSaverDelay);
  for (;;) {
    if (InputBox("ScreenSaver", "Dup\x86 c\x83te secunde? ", text, 20, 0) != cmOK) return;
    std::string digits;
    for (const char c : text) {
      if (c != ' ') digits += c;
    }
    if (digits.empty()) digits = "0";
    int32_t delay = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), delay);
    // The whole text must be a number in range: "12a" stops at the "a" and is refused with a beep,
    // and the box returns with the text as typed. "-300" is accepted and turns the password on.
    if (error == std::errc() && end == digits.data() + digits.size()) {
      ScreenSaverDelay = delay == 0 ? kScreenSaverOff : delay;
      return;
    }
    CurrentUserInterface().Beep();
  }
}

void SayBackgroundPrintingLimits() {
  if (!PrintQueueOn) return;
  if (!QueueLocksWork(QueueDirectory())) {
    MessageBox("Fisierele cozii de listare din " + QueueDirectory() +
                   "\rnu pot fi blocate: statiile care lucreaza cu coada in acelasi timp pot pierde sau "
                   "lista de doua ori o lucrare.",
               kInformation);
  }
  // RunScreenSaver gives the queue its turns, so with the saver off the jobs get none from there.
  if (!QueuePaused && ScreenSaverDelay == kScreenSaverOff) {
    MessageBox("\x03" "Coada de listare este pornit\x86, dar screen saver-ul este oprit:\r"
               "\x03" "lucr\x86rile din coad\x86 nu se listeaz\x86 de pe aceast\x86 statie.",
               kInformation);
  }
}

}  // namespace brolaj
