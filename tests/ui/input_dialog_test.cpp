// Input boxes on a headless screen: width from the label and the limit (at least 30, at
// most the screen), the layout compared with literal text, the history mark, the suite's
// text line, and the answers: O~K~ with the typed text, Cancel and Esc keeping the caller's.
#include "ui/input_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "platform/tv/history.h"
#include "platform/tv/label.h"
#include "ui/message_box.h"
#include "ui/num_input_line.h"

namespace {

using brolaj::InputDialog;

// Input is queued on the headless screen first, and the modal call at the end of a test then works
// through that queue, so the checks passed to Do run while the box is open. The queue of such a
// test ends with input that closes the box.
class InputBoxTest : public ::testing::Test {
 protected:
  explicit InputBoxTest(int32_t width = 80) : screen(width, 25), app(screen) { app.Init(); }

  InputDialog* Box() { return dynamic_cast<InputDialog*>(tv::TProgram::deskTop->Current()); }
  template <typename V>
  V* Find() {
    // Null when no input box is current or when it holds no V, so a test can also prove that a
    // view is absent.
    return Box() ? dynamic_cast<V*>(Box()->FirstThat([](tv::TView* p) { return dynamic_cast<V*>(p) != nullptr; }))
                 : nullptr;
  }

  // Declared before app, which is built on it and so has to be destroyed first.
  term::HeadlessBackEnd screen;
  tv::TApplication app;
};

TEST_F(InputBoxTest, WidthFromLabelAndLimitAtLeast30AtMostTheScreen) {
  const std::string label30(30, 'L');
  const struct {
    std::string label;
    uint8_t limit;
    int32_t width;
  } cases[] = {
      {"Oras", 20, 30},          // 4 + 20 + 6
      {"~N~ume", 10, 30},        // tildes do not count: 20, raised to 30
      {"Localitatea", 25, 42},   // 11 + 25 + 6
      {"@Oras", 20, 34},         // the mark counts, and the history button adds 3
      {label30, 50, 80},         // 86, cut to the 80 columns of the screen
      {"Text", 255, 80},
  };
  for (const auto& c : cases) {
    const tv::TRect r = brolaj::InputBoxBounds(c.label, c.limit);
    EXPECT_EQ(r.Width(), c.width) << c.label;
    EXPECT_EQ(r.Height(), 7) << c.label;
    // The place is in desktop coordinates, and the desktop has 23 of the 25 rows: a box 30 wide
    // starts at column (80 - 30) / 2 = 25 and row (23 - 7) / 2 = 8.
    EXPECT_EQ(r.a.x, (80 - c.width) / 2) << c.label;
    EXPECT_EQ(r.a.y, (23 - 7) / 2) << c.label;
  }
}

class WideInputBoxTest : public InputBoxTest {
 protected:
  // 132 columns leave room for 30 + 50 + 6 = 86, which 80 columns would cut. The box then starts
  // at (132 - 86) / 2 = 23 and ends at 23 + 86 = 109.
  WideInputBoxTest() : InputBoxTest(132) {}
};

TEST_F(WideInputBoxTest, ThirtyCharacterLabelAndLimit50Is86WideOnAWideScreen) {
  EXPECT_EQ(brolaj::InputBoxBounds(std::string(30, 'L'), 50), tv::TRect(23, 8, 109, 15));
}

TEST_F(InputBoxTest, LayoutLabelLineAndButtons) {
  // 30 x 7 at column 25, desktop row 8 (screen row 9).
  std::string value = "Cluj";
  screen.Do([&] {
    EXPECT_EQ(screen.TextAt(25, 9, 30), "╔═[■]════ Localitate ════════╗");
    EXPECT_EQ(screen.TextAt(25, 10, 30), "║                            ║");
    EXPECT_EQ(screen.TextAt(25, 11, 30), "║  Oras  Cluj                ║");
    EXPECT_EQ(screen.TextAt(25, 12, 30), "║                            ║");
    EXPECT_EQ(screen.TextAt(25, 13, 30), "║         OK   ▄    Cancel ▄ ║");
    EXPECT_EQ(screen.TextAt(25, 14, 30), "║       ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀ ║");
    EXPECT_EQ(screen.TextAt(25, 15, 30), "╚════════════════════════════╝");
    auto* line = dynamic_cast<brolaj::NumInputLine*>(Box()->Current());
    // A failed ASSERT leaves only this lambda; the Esc queued behind it still ends the box.
    ASSERT_NE(line, nullptr) << "the suite's line has the focus";
    EXPECT_EQ(line->FieldKind(), brolaj::fkText);
    EXPECT_EQ(line->MaxLen(), 20);
    // Relative to the box: the line starts at 4 + 4 label columns = 8 and ends 3 before the right
    // edge, at 30 - 3 = 27. It shows 19 columns although the limit is 20, so the limit is not the
    // visible width.
    EXPECT_EQ(line->GetBounds(), tv::TRect(8, 2, 27, 3));
    EXPECT_EQ(Box()->helpCtx, 1187);
    EXPECT_EQ(Find<tv::THistory>(), nullptr);
  });
  screen.Key(tv::kbEsc);
  EXPECT_EQ(brolaj::InputBox("Localitate", "Oras", value, 20, 1187), brolaj::cmCancel);
}

TEST_F(InputBoxTest, HistoryMarkGivesAHistoryButtonAndNoHelpContext) {
  std::string value = "Cluj";
  screen.Do([&] {
    // 34 columns at column 23: the label without the mark, the line to column 27, ▐↓▌.
    EXPECT_EQ(screen.TextAt(23, 11, 34), "║  Oras  Cluj               ▐↓▌  ║");
    auto* history = Find<tv::THistory>();
    ASSERT_NE(history, nullptr);
    // The mark decides what the last argument of InputBox means: here 55 becomes the history id
    // and the help context stays 0, while 1187 in the layout test, without a mark, became the help
    // context.
    EXPECT_EQ(history->HistoryId(), 55);
    EXPECT_EQ(history->GetBounds(), tv::TRect(28, 2, 31, 3));
    EXPECT_EQ(Find<tv::TLabel>()->GetText(), "Oras");
    EXPECT_EQ(Box()->helpCtx, 0);
  });
  screen.Key(tv::kbEsc);
  EXPECT_EQ(brolaj::InputBox("Localitate", "@Oras", value, 20, 55), brolaj::cmCancel);
}

TEST_F(InputBoxTest, OkReturnsTheTypedTextCancelKeepsTheCallersText) {
  // The clicks rely on the box standing at column 25: on screen row 13, column 35 falls on the
  // caption OK and column 46 on Cancel. The right click at 1, 1 is outside the box and still
  // answers OK.
  const struct {
    const char* what;
    std::function<void(term::HeadlessBackEnd&)> finish;
    uint16_t result;
    const char* value;
  } cases[] = {
      {"Enter", [](auto& s) { s.Key(tv::kbEnter); }, brolaj::cmOK, "Iasi"},
      {"click on O~K~", [](auto& s) { s.Click(35, 13); }, brolaj::cmOK, "Iasi"},
      {"right click", [](auto& s) { s.Click(1, 1, term::kMouseRight); }, brolaj::cmOK, "Iasi"},
      {"Esc", [](auto& s) { s.Key(tv::kbEsc); }, brolaj::cmCancel, "Cluj"},
      {"click on Cancel", [](auto& s) { s.Click(46, 13); }, brolaj::cmCancel, "Cluj"},
  };
  for (const auto& c : cases) {
    std::string value = "Cluj";
    // The caller's text starts out selected, so the first key replaces it: the answer is Iasi, not
    // ClujIasi.
    screen.Type("Iasi");
    c.finish(screen);
    EXPECT_EQ(brolaj::InputBox("Localitate", "Oras", value, 20, 0), c.result) << c.what;
    EXPECT_EQ(value, c.value) << c.what;
  }
}

TEST_F(InputBoxTest, TextIsHeldToTheLimit) {
  std::string value = "Bucuresti";
  // The caller's own text is cut to the limit too: Bucuresti enters as Bucur, which fills all 5
  // places, so XYZ typed at the end finds no room.
  screen.Key(tv::kbEnd).Type("XYZ").Key(tv::kbEnter);
  EXPECT_EQ(brolaj::InputBox("Oras", "Nume", value, 5, 0), brolaj::cmOK);
  EXPECT_EQ(value, "Bucur");
}

TEST_F(InputBoxTest, ALabelTooLongForTheScreenLeavesTheLineRoom) {
  const std::string label(72, 'L');
  std::string value;
  screen.Do([&] {
    auto* line = dynamic_cast<brolaj::NumInputLine*>(Box()->Current());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Box()->size.x, 80);
    // The line keeps 10 columns, 67 to 77. Placed straight after the label it would start at 4 +
    // 72 = 76 and have one column left, so the label is cropped instead.
    EXPECT_EQ(line->GetBounds(), tv::TRect(67, 2, 77, 3));
    EXPECT_LE(Find<tv::TLabel>()->GetBounds().b.x, 66);
  });
  screen.Type("abc").Key(tv::kbEnter);
  EXPECT_EQ(brolaj::InputBox("Lung", label, value, 40, 0), brolaj::cmOK);
  EXPECT_EQ(value, "abc");
}

}  // namespace
