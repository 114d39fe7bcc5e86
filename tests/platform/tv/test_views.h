// Small views and an application for the toolkit's tests: a focusable test button (the
// real controls are built on this core separately), a view with a fixed data record, and
// an application on a headless screen with an optional menu bar and status line.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/status_line.h"

namespace tvtest {

using namespace tv;

// Draws its text in dialog colour 10 (button normal), or 12 (button selected) while
// focused; Space, or a click, sends its command.
class TestButton : public TView {
 public:
  TestButton(const TRect& bounds, std::string text, uint16_t command)
      : TView(bounds), text(std::move(text)), command(command) {
    options |= ofSelectable | ofFirstClick;
  }
  const TPalette* GetPalette() const override {
    static const TPalette palette{10, 12};
    return &palette;
  }
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor((state & sfFocused) ? 2 : 1), size.x);
    b.MoveStr(0, text, 0);
    WriteLine(0, 0, size.x, size.y, b);
  }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if ((event.what == evKeyDown && event.keyDown.keyCode == kbSpace && (state & sfFocused)) ||
        event.what == evMouseDown) {
      PutEvent(TEvent::Command(command));
      ClearEvent(event);
    }
  }
  std::string text;
  uint16_t command;
};

// A view whose record is `bytes` bytes it keeps.
class RecordView : public TView {
 public:
  RecordView(size_t bytes) : TView(TRect(0, 0, 1, 1)), data(bytes) {}
  size_t DataSize() override { return data.size(); }
  void GetData(std::span<uint8_t> rec) override {
    CheckDataSize(rec.size());
    std::memcpy(rec.data(), data.data(), data.size());
  }
  void SetData(std::span<const uint8_t> rec) override {
    CheckDataSize(rec.size());
    data.assign(rec.begin(), rec.end());
  }
  std::vector<uint8_t> data;
};

class TestApp : public TApplication {
 public:
  explicit TestApp(term::BackEnd& backEnd) : TApplication(backEnd) {}

  std::unique_ptr<TMenuBar> InitMenuBar(const TRect& r) override {
    if (!menu) return nullptr;
    return std::make_unique<TMenuBar>(TRect(r.a.x, r.a.y, r.b.x, r.a.y + 1), *menu);
  }
  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& r) override {
    if (statusDefs.empty()) return nullptr;
    return std::make_unique<TStatusLine>(TRect(r.a.x, r.b.y - 1, r.b.x, r.b.y), statusDefs);
  }
  void Idle() override {
    ++idleCount;
    TApplication::Idle();
  }
  // Commands that reached the application without anyone taking them.
  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.what == evCommand) {
      commands.push_back(event.message.command);
      ClearEvent(event);
    }
  }

  std::unique_ptr<TMenu> menu;
  std::vector<TStatusDef> statusDefs;
  std::vector<uint16_t> commands;
  int idleCount = 0;
};

}  // namespace tvtest
