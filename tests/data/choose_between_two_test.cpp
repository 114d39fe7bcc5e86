// The two-choice box: 40 columns for short options (wider for long ones), the start on the
// option the flag names, and the outcome of O~k~, Esc and a right click in the flag and in
// ChoiceConfirmed.
#include "data/choose_between_two.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"

namespace {

// Input and checks are queued on `screen` before the box is opened, because `ChooseBetweenTwo`
// returns only once the box has closed. `app` is built on `screen` and so is declared after it.
class ChooseBetweenTwoTest : public ::testing::Test {
 protected:
  ChooseBetweenTwoTest() : screen(80, 25), app(screen) { app.Init(); }

  term::HeadlessBackEnd screen;
  tv::TApplication app;
};

TEST_F(ChooseBetweenTwoTest, ShortOptionsMakeABox40WideCentredOnTheDesktop) {
  // 40 x 8 centred on the 80 x 23 desktop: column 20, desktop row 7 (screen row 8).
  screen.Do([&] {
    // Read one column wider on each side than the box, so the desktop pattern at both ends proves
    // the width of 40.
    EXPECT_EQ(screen.TextAt(19, 8, 42), "░╔═[■]══════════ Balanta ═══════════════╗░");
    EXPECT_EQ(screen.TextAt(20, 10, 40), "║   (•) Analitica                      ║");
    EXPECT_EQ(screen.TextAt(20, 11, 40), "║   ( ) Sintetica                      ║");
    EXPECT_EQ(screen.TextAt(20, 13, 40), "║                   Ok   ▄    Cancel ▄ ║");
    EXPECT_EQ(screen.TextAt(20, 15, 40), "╚══════════════════════════════════════╝");
  });
  // Queued after the checks, since they need the box still open; Esc then lets the call below
  // return.
  screen.Key(tv::kbEsc);
  bool flag = true;
  brolaj::ChooseBetweenTwo(flag, "Balanta", "Analitica", "Sintetica");
}

TEST_F(ChooseBetweenTwoTest, LongOptionsWidenTheBox) {
  const std::string longer(25, 'x');
  screen.Do([&] {
    EXPECT_EQ(tv::TProgram::deskTop->Current()->size.x, 35);
  });
  screen.Key(tv::kbEsc);
  bool flag = true;
  brolaj::ChooseBetweenTwo(flag, "T", "Unu", longer);
}

TEST_F(ChooseBetweenTwoTest, OutcomeInTheFlagAndChoiceConfirmed) {
  // A true flag stands for the first option. Esc and Cancel leave the flag as it was even though
  // the arrow key had already moved the mark. The right click at (0, 3) lies outside the box,
  // which covers columns 20 to 59 and rows 8 to 15, and still confirms; (50, 13) is the "C" of
  // Cancel.
  const struct {
    const char* what;
    bool flag;
    std::function<void(term::HeadlessBackEnd&)> input;
    bool flagAfter;
    bool confirmed;
  } cases[] = {
      {"Enter keeps the first", true, [](auto& s) { s.Key(tv::kbEnter); }, true, true},
      {"Enter keeps the second", false, [](auto& s) { s.Key(tv::kbEnter); }, false, true},
      {"Down then Enter", true, [](auto& s) { s.Key(tv::kbDown).Key(tv::kbEnter); }, false, true},
      {"Up then a right click", false, [](auto& s) { s.Key(tv::kbUp).Click(0, 3, term::kMouseRight); }, true, true},
      {"Down then Esc", true, [](auto& s) { s.Key(tv::kbDown).Key(tv::kbEsc); }, true, false},
      {"Up then Cancel", false, [](auto& s) { s.Key(tv::kbUp).Click(50, 13); }, false, false},
  };
  for (const auto& c : cases) {
    // Set to the opposite of the expected outcome, so that a call which does not assign it fails
    // the test.
    brolaj::ChoiceConfirmed = !c.confirmed;
    bool flag = c.flag;
    c.input(screen);
    brolaj::ChooseBetweenTwo(flag, "Balanta", "Analitica", "Sintetica");
    EXPECT_EQ(flag, c.flagAfter) << c.what;
    EXPECT_EQ(brolaj::ChoiceConfirmed, c.confirmed) << c.what;
  }
}

}  // namespace
