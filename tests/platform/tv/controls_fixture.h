// What the tests of the controls share: an application on a small headless screen whose
// desktop runs the dialog under test (row 0 of the desktop is screen row 1), a painter for
// a single view on a bare screen, and a dialog that records the broadcasts it receives.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/group.h"
#include "platform/tv/history_list.h"
#include "platform/tv/screen.h"

namespace controltest {

using namespace tv;
using Bytes = std::vector<uint8_t>;

// The default colour palette's dialog entries, as the controls' palettes reach them.
constexpr uint8_t kStaticText = 0x70;
constexpr uint8_t kLabelLight = 0x7F;
constexpr uint8_t kLabelLightHot = 0x7E;
constexpr uint8_t kLabelNormal = 0x70;
constexpr uint8_t kButtonNormal = 0x20;
constexpr uint8_t kButtonDefault = 0x2B;
constexpr uint8_t kButtonSelected = 0x2F;
constexpr uint8_t kButtonDisabled = 0x78;
constexpr uint8_t kButtonHot = 0x2E;
constexpr uint8_t kButtonShadow = 0x70;
constexpr uint8_t kClusterNormal = 0x30;
constexpr uint8_t kClusterSelected = 0x3F;
constexpr uint8_t kClusterHot = 0x3E;
constexpr uint8_t kInputNormal = 0x1F;
constexpr uint8_t kInputSelected = 0x2F;
constexpr uint8_t kInputArrows = 0x1A;
constexpr uint8_t kHistoryArrow = 0x20;
constexpr uint8_t kHistorySides = 0x72;
constexpr uint8_t kListNormal = 0x30;
constexpr uint8_t kListFocused = 0x2F;
constexpr uint8_t kListDivider = 0x31;

// A dialog that keeps the commands of the broadcasts its views send it.
class RecordingDialog : public TDialog {
 public:
  using TDialog::TDialog;
  void HandleEvent(TEvent& event) override {
    if (event.what == evBroadcast) {
      broadcasts.push_back(event.message.command);
      infos.push_back(event.message.infoPtr);
    }
    TDialog::HandleEvent(event);
  }
  size_t Count(uint16_t command) const {
    return size_t(std::count(broadcasts.begin(), broadcasts.end(), command));
  }
  std::vector<uint16_t> broadcasts;
  std::vector<void*> infos;
};

class AppTest : public ::testing::Test {
 protected:
  explicit AppTest(int32_t width = 40, int32_t height = 12) : screen(width, height), app(screen) {
    app.Init();
    ClearHistory();
  }
  ~AppTest() override { ClearHistory(); }

  // Runs `dialog` modally on the desktop through the script given before.
  uint16_t Run(TDialog& dialog) { return TProgram::deskTop->ExecView(&dialog); }
  Bytes Data(TView& v) {
    Bytes rec(v.DataSize());
    v.GetData(rec);
    return rec;
  }
  // Text of a dialog's row as the screen shows it (the dialog's origin on the desktop at
  // `x`, `y`).
  std::string DialogRow(int32_t x, int32_t y, int32_t row, int32_t width) {
    return screen.TextAt(x, y + 1 + row, width);
  }

  term::HeadlessBackEnd screen;
  TApplication app;
};

// One view painted alone on a bare screen, for drawing tests that need no event loop.
class Painter {
 public:
  Painter(int32_t width, int32_t height)
      : backEnd(width, height), screen(backEnd), root(TRect(0, 0, width, height)) {
    screen.SetRoot(&root);
  }
  template <typename V>
  V* Add(std::unique_ptr<V> view) {
    return root.Insert(std::move(view));
  }
  void Paint() { screen.Flush(); }
  std::string Row(int32_t y, int32_t width) {
    Paint();
    return backEnd.TextAt(0, y, width);
  }

  term::HeadlessBackEnd backEnd;
  TScreen screen;
  TGroup root;
};

inline void Press(TView& v, uint16_t key, uint8_t shift = 0) {
  TEvent e = TEvent::Key(key, shift);
  v.HandleEvent(e);
}

}  // namespace controltest
