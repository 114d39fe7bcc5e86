/*
 * Joins the tree of views to a terminal. The constructor makes the root as large as the back end's
 * screen, Init chooses the palette and inserts the standard views, and Run stays in the modal loop
 * until it is ended. GetEvent serves that loop and those of nested modal views: it empties
 * pending_, which PutEvent and WaitForEvent fill, before ReadInput paints and waits for the
 * terminal.
 */
#include "platform/tv/program.h"

#include <stdexcept>

#include "platform/tv/desktop.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/status_line.h"

namespace tv {

TProgram* TProgram::application = nullptr;
TDesktop* TProgram::deskTop = nullptr;
TStatusLine* TProgram::statusLine = nullptr;
TMenuBar* TProgram::menuBar = nullptr;

TProgram::TProgram(term::BackEnd& backEnd)
    : TGroup(TRect(0, 0, backEnd.Size().width, backEnd.Size().height)),
      backEnd_(backEnd),
      screen_(backEnd),
      events_(backEnd),
      palette_(DefaultAppPalette(AppPaletteKind::apColor)) {
  // Thrown before `application` is set, so the running program keeps its pointer; the destructor
  // does not run for an object whose constructor throws.
  if (application) throw std::logic_error("a second application while one runs");
  application = this;
  state = sfVisible | sfSelected | sfFocused | sfModal;
  options = 0;
  SetCommands(InitialCommands());
  // Setting up the first command set should not cause a broadcast at the first Idle.
  commandSetChanged = false;
  theTopView_ = nullptr;
  screen_.SetRoot(this);
}

TProgram::~TProgram() {
  while (!SubViews().empty()) Delete(SubViews().back());
  // The views go while `application` is still set, so their destructors can reach the program.
  CollectDestroyed();
  deskTop = nullptr;
  statusLine = nullptr;
  menuBar = nullptr;
  application = nullptr;
}

void TProgram::Init() {
  InitScreen();
  InsertStandardViews();
}

void TProgram::InitScreen() {
  TScreen::shadowSize = TPoint{2, 1};
  showMarkers = TScreen::mode == ScreenMode::smMonochrome;
  switch (TScreen::mode) {
    case ScreenMode::smMonochrome:
      TScreen::shadowAttr = 0x07;
      paletteKind = AppPaletteKind::apMonochrome;
      break;
    case ScreenMode::smBlackWhite:
      TScreen::shadowAttr = 0x08;
      paletteKind = AppPaletteKind::apBlackWhite;
      break;
    case ScreenMode::smColor:
      TScreen::shadowAttr = 0x08;
      paletteKind = AppPaletteKind::apColor;
      break;
  }
  // Running InitScreen again replaces a palette given to SetAppPalette.
  palette_ = DefaultAppPalette(paletteKind);
  DrawView();
}

void TProgram::InsertStandardViews() {
  const TRect r = GetExtent();
  // The group owns the views, and the static pointers only refer to them. A view that was not
  // created leaves its pointer null, hence the tests for null elsewhere.
  if (auto desktop = InitDesktop(r)) deskTop = Insert(std::move(desktop));
  if (auto status = InitStatusLine(r)) statusLine = Insert(std::move(status));
  if (auto bar = InitMenuBar(r)) menuBar = Insert(std::move(bar));
}

std::unique_ptr<TDesktop> TProgram::InitDesktop(const TRect& r) {
  TRect d = r;
  // On a screen of 25 rows the desktop gets rows 1 to 23.
  d.a.y += 1;
  d.b.y -= 1;
  return std::make_unique<TDesktop>(d);
}

std::unique_ptr<TStatusLine> TProgram::InitStatusLine(const TRect&) { return nullptr; }

std::unique_ptr<TMenuBar> TProgram::InitMenuBar(const TRect&) { return nullptr; }

void TProgram::Run() { Execute(); }

bool TProgram::ReadInput(TEvent& event, int32_t timeoutMs) {
  // Updated before the flush, so a changed status line is part of this paint.
  if (statusLine) statusLine->Update();
  screen_.Flush();
  std::optional<term::ScreenSize> resized;
  const bool got = events_.Read(event, timeoutMs, resized);
  // A new size is applied even when no event came with it.
  if (resized) SetScreenSize(resized->width, resized->height);
  return got && event.what != evNothing;
}

void TProgram::GetEvent(TEvent& event) {
  CollectDestroyed();
  // While events are queued there is neither a flush nor a wait.
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
  } else if (!ReadInput(event, kIdleWaitMs)) {
    NoEventWaiting();
    Idle();
    event = TEvent{};
  }
  // Keys pass here for modal views too, so a status line key can become a command while a menu is
  // open. A click counts only if the status line is the first view found under the mouse.
  if (statusLine && (event.what == evKeyDown ||
                     (event.what == evMouseDown && statusLine->ContainsMouse(event) &&
                      FirstThat([&](TView* p) { return p->ContainsMouse(event); }) == statusLine))) {
    statusLine->Update();
    statusLine->HandleEvent(event);
  }
}

void TProgram::PutEvent(const TEvent& event) { pending_.push_back(event); }

bool TProgram::WaitForEvent(int32_t timeoutMs) {
  if (!pending_.empty()) return true;
  TEvent event;
  if (!ReadInput(event, timeoutMs)) return false;
  // The queue was empty, so the event keeps its place in the order of input.
  pending_.push_back(event);
  return true;
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    const uint8_t c = GetAltChar(event.keyDown.keyCode);
    // Alt-3 sends the number 3. The key is cleared only if a view answers; otherwise it goes on to
    // the group.
    if (c >= '1' && c <= '9' && deskTop &&
        Message(deskTop, evBroadcast, cmSelectWindowNum, nullptr, c - '0')) {
      ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  // Tested after the group, so a view can handle cmQuit first and clear it.
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::Idle() {
  if (statusLine) statusLine->Update();
  if (commandSetChanged) {
    // Reset before the broadcast, so a change made by a view that receives it is announced at the
    // next Idle.
    commandSetChanged = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

void TProgram::NoEventWaiting() {}

void TProgram::SetAppPalette(const TPalette& palette) {
  // Checked first, so a palette of the wrong size leaves the present one in place.
  if (palette.Size() != kAppPaletteSize) {
    throw std::logic_error("an application palette needs 71 entries");
  }
  palette_ = palette;
  Redraw();
}

void TProgram::Redraw() { screen_.Redraw(); }

void TProgram::SetScreenSize(int32_t width, int32_t height) {
  // The screen grows or shrinks first, so the views are laid out on cells that exist.
  screen_.Resize(width, height);
  ChangeBounds(TRect(0, 0, width, height));
}

}  // namespace tv
