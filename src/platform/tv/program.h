// TProgram: the root of the views and the owner of the event loop. It reads events (queued
// ones first, then the keyboard and mouse; key presses and clicks on it pass the status line
// first), waits for input with a timeout when there is none, then lets the screen saver
// hook and Idle run and hands an evNothing event to the modal view. It keeps the desktop,
// the status line and the menu bar, the application palette, the screen and the command
// set's broadcasts; Alt-1 to Alt-9 select numbered windows; cmQuit ends Run.
#pragma once

#include <deque>
#include <memory>

#include "platform/term/back_end.h"
#include "platform/tv/app_palette.h"
#include "platform/tv/event_source.h"
#include "platform/tv/group.h"
#include "platform/tv/screen.h"

namespace tv {

class TDesktop;
class TMenuBar;
class TStatusLine;

class TProgram : public TGroup {
 public:
  // The program takes the back end's screen size; call Init before running it.
  explicit TProgram(term::BackEnd& backEnd);
  ~TProgram() override;

  // InitScreen, then InsertStandardViews.
  virtual void Init();
  // Shadows and the application palette for the screen's mode (TScreen::mode): monochrome
  // screens cast shadows of attribute 0x07, the others of 0x08; 2 columns by 1 row.
  virtual void InitScreen();
  // Creates the desktop, the status line and the menu bar and inserts those that exist.
  void InsertStandardViews();
  // `r` is the program's extent. The desktop takes it without the first and last rows; the
  // status line its last row (none by default); the menu bar its first row (none by default).
  virtual std::unique_ptr<TDesktop> InitDesktop(const TRect& r);
  virtual std::unique_ptr<TStatusLine> InitStatusLine(const TRect& r);
  virtual std::unique_ptr<TMenuBar> InitMenuBar(const TRect& r);

  // Runs the event loop until cmQuit (or another EndModal) ends it.
  void Run();
  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  // Called when no event waits: updates the status line and broadcasts a changed command set.
  virtual void Idle();
  // Called when no event waits, before Idle: where a screen saver takes over.
  virtual void NoEventWaiting();
  // Tells the user that memory ran out for what was being built; nothing by default.
  virtual void OutOfMemory() {}
  // Whether an event waits, waiting at most `timeoutMs` for one (it stays queued).
  bool WaitForEvent(int32_t timeoutMs);
  // `p` when it is valid (Valid(cmValid)), else disposes of it and gives null.
  template <typename V>
  std::unique_ptr<V> ValidView(std::unique_ptr<V> p) {
    if (p && !p->Valid(cmValid)) p.reset();
    return p;
  }

  const TPalette* GetPalette() const override { return &palette_; }
  // Replaces the application palette (71 entries, else std::logic_error) and redraws.
  void SetAppPalette(const TPalette& palette);
  AppPaletteKind paletteKind = AppPaletteKind::apColor;

  // Paints every view again and sends every cell to the back end.
  void Redraw();
  TScreen& Screen() { return screen_; }
  term::BackEnd& BackEnd() { return backEnd_; }
  // The terminal has a new size: the screen and the views follow it.
  void SetScreenSize(int32_t width, int32_t height);

  // How long one wait for input lasts before the program counts as idle: one timer tick.
  static constexpr int32_t kIdleWaitMs = 55;

  static TProgram* application;
  static TDesktop* deskTop;
  static TStatusLine* statusLine;
  static TMenuBar* menuBar;

 private:
  bool ReadInput(TEvent& event, int32_t timeoutMs);

  term::BackEnd& backEnd_;
  TScreen screen_;
  TEventSource events_;
  std::deque<TEvent> pending_;
  TPalette palette_;
};

}  // namespace tv
