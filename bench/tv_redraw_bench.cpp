// The toolkit's drawing: a full redraw of an 80 x 25 screen of overlapping dialogs, and the
// frame after a one-key focus change between two views of the front dialog.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"

namespace {

using namespace tv;

// A focusable view that draws its text in another colour while focused.
class Field : public TView {
 public:
  Field(const TRect& r, std::string text) : TView(r), text_(std::move(text)) { options |= ofSelectable; }
  const TPalette* GetPalette() const override {
    static const TPalette palette{19, 20};
    return &palette;
  }
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor((state & sfFocused) ? 2 : 1), size.x);
    b.MoveStr(0, text_, 0);
    WriteLine(0, 0, size.x, size.y, b);
  }

 private:
  std::string text_;
};

struct Screenful {
  Screenful() : screen(80, 25), app(screen) {
    app.Init();
    for (int i = 0; i < 8; ++i) {
      auto* d = TProgram::deskTop->Insert(
          std::make_unique<TDialog>(TRect(i * 4, i * 2, i * 4 + 44, i * 2 + 12), "Dialog " + std::to_string(i)));
      for (int row = 0; row < 4; ++row) {
        last = d->Insert(std::make_unique<Field>(TRect(2, 2 + row * 2, 40, 3 + row * 2), "Field " + std::to_string(row)));
      }
      front = d;
    }
    app.Screen().Flush();
  }
  term::HeadlessBackEnd screen;
  TApplication app;
  TDialog* front = nullptr;
  TView* last = nullptr;
};

void BM_FullRedrawOfDialogs(benchmark::State& state) {
  Screenful s;
  for (auto _ : state) {
    s.app.Redraw();
    benchmark::DoNotOptimize(s.screen.CellsInLastDraw());
  }
  state.counters["cells"] = double(s.screen.CellsInLastDraw());
}
BENCHMARK(BM_FullRedrawOfDialogs);

void BM_OneKeyFocusChange(benchmark::State& state) {
  Screenful s;
  for (auto _ : state) {
    TEvent tab = TEvent::Key(kbTab);
    s.front->HandleEvent(tab);
    s.app.Screen().Flush();
    benchmark::DoNotOptimize(s.screen.CellsInLastDraw());
  }
  state.counters["cells"] = double(s.screen.CellsInLastDraw());
}
BENCHMARK(BM_OneKeyFocusChange);

}  // namespace
