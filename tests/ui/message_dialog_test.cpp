// Message boxes on an 80 x 25 headless screen: their size and place, titles and buttons
// compared with literal text, which button has the focus, the keys and clicks that end
// them, the self-closing one-button box with its three tones, and the sound signal chosen.
#include "ui/message_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/button.h"
#include "ui/message_box.h"
#include "ui/seconds_counter.h"

namespace {

using brolaj::MessageDialog;

struct RecordedSounds : brolaj::MessageSounds {
  std::vector<bool> Eligibility() const override { return list; }
  void PlaySignal(uint8_t index) override { played.push_back(index); }
  void Tone(uint16_t hz, uint16_t ms) override { tones.emplace_back(hz, ms); }

  std::vector<bool> list;
  std::vector<uint8_t> played;
  std::vector<std::pair<uint16_t, uint16_t>> tones;
};

class MessageBoxTest : public ::testing::Test {
 protected:
  MessageBoxTest() : screen(80, 25), app(screen), previousSounds(brolaj::SetMessageSounds(&sounds)) {
    app.Init();
    brolaj::AutoCloseMessages = false;
    brolaj::SecondsCounter = 41;
  }
  ~MessageBoxTest() override {
    brolaj::SetMessageSounds(previousSounds);
    brolaj::AutoCloseMessages = false;
  }

  // The 40 columns of row `row` of a box whose top is on screen row `top`.
  std::string BoxRow(int32_t top, int32_t row) { return screen.TextAt(20, top + row, 40); }
  // `n` cells of the desktop's pattern.
  static std::string Pattern(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "░";
    return s;
  }
  MessageDialog* Box() { return dynamic_cast<MessageDialog*>(app.Current()); }
  // The title of the focused button of the box shown.
  std::string Focused() {
    auto* button = Box() ? dynamic_cast<tv::TButton*>(Box()->Current()) : nullptr;
    return button ? button->Title() : "(none)";
  }

  term::HeadlessBackEnd screen;
  tv::TApplication app;
  RecordedSounds sounds;
  brolaj::MessageSounds* previousSounds;
};

TEST_F(MessageBoxTest, ErrorBoxWithOneOkButtonAtColumn15) {
  // One line: 7 rows, centred on the 80 x 23 desktop's size: columns 20-59, rows 8-14.
  screen.Do([&] {
    EXPECT_EQ(BoxRow(8, 0), "╔═[■]═══════════ Eroare ═══════════════╗");
    EXPECT_EQ(BoxRow(8, 1), "║                                      ║");
    EXPECT_EQ(BoxRow(8, 2), "║  Fisierul lipseste                   ║");
    EXPECT_EQ(BoxRow(8, 3), "║                                      ║");
    EXPECT_EQ(BoxRow(8, 4), "║                  OK   ▄              ║");
    EXPECT_EQ(BoxRow(8, 5), "║                ▀▀▀▀▀▀▀▀              ║");
    EXPECT_EQ(BoxRow(8, 6), "╚══════════════════════════════════════╝");
    EXPECT_EQ(BoxRow(8, -1), Pattern(40));
    EXPECT_EQ(screen.TextAt(19, 8, 1), "░");
    EXPECT_EQ(screen.TextAt(60, 8, 1), "░");
    EXPECT_EQ(Focused(), "O~K~");
    EXPECT_EQ(Box()->helpCtx, 0);
  });
  screen.Key(tv::kbEnter);
  EXPECT_EQ(brolaj::DialogMessageBox("Fisierul lipseste", 0x0401), brolaj::cmOK);
  EXPECT_EQ(Box(), nullptr) << "the box is gone";
}

TEST_F(MessageBoxTest, RowsAreLinesPlusSixCentredOnTheDesktop) {
  EXPECT_EQ(brolaj::MessageBoxBounds("one line"), tv::TRect(20, 8, 60, 15));
  EXPECT_EQ(brolaj::MessageBoxBounds("a\rb\rc\rd"), tv::TRect(20, 6, 60, 16));
  // Four lines, the second centred, in the text area of columns 3-37 and rows 2-5.
  screen.Do([&] {
    EXPECT_EQ(BoxRow(6, 2), "║  Unu                                 ║");
    EXPECT_EQ(BoxRow(6, 3), "║                  Doi                 ║");
    EXPECT_EQ(BoxRow(6, 4), "║  Trei                                ║");
    EXPECT_EQ(BoxRow(6, 5), "║  Patru                               ║");
    EXPECT_EQ(BoxRow(6, 9), "╚══════════════════════════════════════╝");
  });
  screen.Key(tv::kbEsc);
  EXPECT_EQ(brolaj::DialogMessageBox("Unu\r\x03" "Doi\rTrei\rPatru", 0x0402), brolaj::cmCancel);
}

// The non-blank characters of `text` without its line ends and centring marks.
std::string Ink(std::string_view text) {
  std::string ink;
  for (char c : text)
    if (c != ' ' && c != '\r' && c != '\x03') ink += c;
  return ink;
}

TEST_F(MessageBoxTest, LinesThatWrapGrowTheBoxSoThatNoTextIsLost) {
  // A path of 75 characters, the longest a set's firm path holds.
  const std::string path = "C:\\SUITA\\FIRME\\" + std::string(60, 'A');
  ASSERT_EQ(path.size(), 75u);
  // The list files' write error: one row, the path's 75 characters on 35 + 35 + 5, then the
  // last line on "(eroare DOS 5). Fisierul vechi a" and "ramas neschimbat.": 6 rows, the
  // box 12 rows high.
  const std::string written = "Nu pot scrie fisierul \r" + path + "\r(eroare DOS 5). Fisierul vechi a ramas neschimbat.";
  EXPECT_EQ(brolaj::MessageBoxBounds(written), tv::TRect(20, 5, 60, 17));
  screen.Do([&] {
    EXPECT_EQ(BoxRow(5, 2), "║  Nu pot scrie fisierul               ║");
    EXPECT_EQ(BoxRow(5, 3), "║  C:\\SUITA\\FIRME\\AAAAAAAAAAAAAAAAAAAA ║");
    EXPECT_EQ(BoxRow(5, 5), "║  AAAAA                               ║");
    EXPECT_EQ(BoxRow(5, 6), "║  (eroare DOS 5). Fisierul vechi a    ║");
    EXPECT_EQ(BoxRow(5, 7), "║  ramas neschimbat.                   ║");
    EXPECT_EQ(BoxRow(5, 8), "║                                      ║");
    EXPECT_EQ(BoxRow(5, 9), "║                  OK   ▄              ║");
  });
  screen.Key(tv::kbEnter);
  EXPECT_EQ(brolaj::DialogMessageBox(written, 0x0401), brolaj::cmOK);

  // Every character of these reaches the screen: the set file's write error, and a name of
  // 255 characters (the file chooser's longest), which no 40-column box holds on 23 rows.
  const std::string longName = "/home/utilizator/" + std::string(238, 'n');
  for (const std::string& text :
       {"Nu pot scrie fisierul de brolare " + path + " (eroare DOS 5).\rFisierul vechi a ramas neschimbat.",
        "\x03Nu pot scrie fisierul:\r\x03" + longName + "\r(eroare DOS 5). Fisierul vechi a ramas neschimbat.",
        "Nu pot scrie " + longName + longName + " (eroare DOS 5).\rFisierul vechi a ramas neschimbat."}) {
    const tv::TRect box = brolaj::MessageBoxBounds(text);
    EXPECT_GE(box.a.y, 0) << text;
    EXPECT_LE(box.b.y, 23) << text;
    EXPECT_GE(box.a.x, 0) << text;
    EXPECT_LE(box.b.x, 80) << text;
    screen.Do([&] {
      std::string shown;
      for (int32_t y = box.a.y + 2; y < box.b.y - 3; ++y) shown += screen.TextAt(box.a.x + 3, y, box.Width() - 5);
      EXPECT_EQ(Ink(shown), Ink(text)) << screen.Text();
    });
    screen.Key(tv::kbEnter);
    EXPECT_EQ(brolaj::DialogMessageBox(text, 0x0401), brolaj::cmOK);
  }
}

TEST_F(MessageBoxTest, ThreeButtonsAtColumns3_15_27WithDaFocused) {
  screen.Do([&] {
    EXPECT_EQ(BoxRow(8, 0), "╔═[■]══════════ Atentie ═══════════════╗");
    EXPECT_EQ(BoxRow(8, 4), "║      Da   ▄      Nu   ▄    Cancel ▄  ║");
    EXPECT_EQ(BoxRow(8, 5), "║    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ║");
    EXPECT_EQ(Focused(), "~D~a");
  });
  screen.Key(tv::kbTab).Do([&] { EXPECT_EQ(Focused(), "~N~u"); }).Key(tv::kbEnter);
  EXPECT_EQ(brolaj::DialogMessageBox("Refac indexul?", 0x0B00), brolaj::cmNo);
}

TEST_F(MessageBoxTest, YesLastComesAfterNoAndNoHasTheFocus) {
  screen.Do([&] {
    EXPECT_EQ(BoxRow(8, 4), "║            Nu   ▄      Da   ▄        ║");
    EXPECT_EQ(Focused(), "~N~u");
  });
  screen.Key(tv::kbTab).Key(tv::kbSpace);
  EXPECT_EQ(brolaj::DialogMessageBox("Sterg?", 0x1200), brolaj::cmYes);
}

TEST_F(MessageBoxTest, WithoutButtonsOnlyEscOrTheCloseIconEndIt) {
  screen.Key(tv::kbEnter).Click(5, 5, term::kMouseRight).Key(tv::kbSpace).Do([&] {
    ASSERT_NE(Box(), nullptr) << "Enter, a right click and Space leave it open";
    EXPECT_EQ(BoxRow(8, 0), "╔═[■]══════════ Atentie ═══════════════╗");
    EXPECT_EQ(BoxRow(8, 4), "║                                      ║");
  });
  screen.Key(tv::kbEsc);
  EXPECT_EQ(brolaj::DialogMessageBox("Fara butoane", 0x0000), brolaj::cmCancel);

  screen.Click(23, 8);  // the close icon ■
  EXPECT_EQ(brolaj::DialogMessageBox("Fara butoane", 0x0000), brolaj::cmCancel);
}

TEST_F(MessageBoxTest, EnterSpaceRightClickAnywhereGiveOkEscGivesCancel) {
  struct Case {
    const char* what;
    std::function<void(term::HeadlessBackEnd&)> input;
    uint16_t result;
  } cases[] = {
      {"Enter", [](auto& s) { s.Key(tv::kbEnter); }, brolaj::cmOK},
      {"Space", [](auto& s) { s.Key(tv::kbSpace); }, brolaj::cmOK},
      {"right click outside the box", [](auto& s) { s.Click(2, 20, term::kMouseRight); }, brolaj::cmOK},
      {"right click on the text", [](auto& s) { s.Click(25, 10, term::kMouseRight); }, brolaj::cmOK},
      {"left click on the button", [](auto& s) { s.Click(37, 12); }, brolaj::cmOK},
      {"Esc", [](auto& s) { s.Key(tv::kbEsc); }, brolaj::cmCancel},
      {"close icon", [](auto& s) { s.Click(23, 8); }, brolaj::cmCancel},
  };
  for (const Case& c : cases) {
    c.input(screen);
    EXPECT_EQ(brolaj::DialogMessageBox("Eroare de citire", 0x0401), c.result) << c.what;
  }
}

TEST_F(MessageBoxTest, OneButtonBoxClosesItselfAtTheNextSecondWithThreeTones) {
  brolaj::AutoCloseMessages = true;
  screen.Ticks(5).Do([&] {
    EXPECT_NE(Box(), nullptr) << "no second has passed yet";
    EXPECT_TRUE(sounds.tones.empty());
    ++brolaj::SecondsCounter;
  });
  screen.Ticks(1);
  EXPECT_EQ(brolaj::DialogMessageBox("Salvat", 0x0402), brolaj::cmOK);
  const std::vector<std::pair<uint16_t, uint16_t>> tones{{500, 70}, {100, 70}, {500, 70}};
  EXPECT_EQ(sounds.tones, tones);
}

TEST_F(MessageBoxTest, BoxesThatDoNotCloseThemselves) {
  // Two buttons under AutoCloseMessages, and one button without it, wait for the user.
  const struct {
    bool autoClose;
    uint16_t flags;
  } cases[] = {{true, 0x0300}, {false, 0x0401}};
  for (const auto& c : cases) {
    brolaj::AutoCloseMessages = c.autoClose;
    screen.Do([] { brolaj::SecondsCounter += 3; }).Ticks(5).Do([&] { EXPECT_NE(Box(), nullptr); });
    screen.Key(tv::kbEsc);
    EXPECT_EQ(brolaj::DialogMessageBox("Continui?", c.flags), brolaj::cmCancel) << c.flags;
    EXPECT_TRUE(sounds.tones.empty()) << c.flags;
  }
}

TEST_F(MessageBoxTest, SelfClosingMeasuresTheDifferenceAcrossTheCounterLimit) {
  brolaj::AutoCloseMessages = true;
  brolaj::SecondsCounter = 2147483646;
  screen.Ticks(2).Do([&] {
    EXPECT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Deadline, 2147483646);
    brolaj::SecondsCounter = -2147483647 - 1;  // the signed difference is 2
  });
  screen.Ticks(1);
  EXPECT_EQ(brolaj::DialogMessageBox("Gata", 0x0400), brolaj::cmOK);
}

TEST_F(MessageBoxTest, SoundSignalPlaysOnceWhenTheBoxIsFirstHandled) {
  // No signal at all, and no eligible one: index 255, which plays nothing.
  for (std::vector<bool> list : {std::vector<bool>{}, std::vector<bool>{false, false}}) {
    sounds.list = list;
    sounds.played.clear();
    screen.Ticks(3).Do([&] {
      EXPECT_EQ(Box()->SoundIndex, brolaj::kNoSound);
      EXPECT_TRUE(Box()->Played);
    });
    screen.Key(tv::kbEnter);
    brolaj::DialogMessageBox("Atentie", 0x0400);
    EXPECT_EQ(sounds.played, std::vector<uint8_t>{brolaj::kNoSound});
  }
  // The only eligible signal is the third of the list.
  sounds.list = {false, false, true, false};
  sounds.played.clear();
  screen.Ticks(3).Key(tv::kbEnter);
  brolaj::DialogMessageBox("Atentie", 0x0400);
  EXPECT_EQ(sounds.played, std::vector<uint8_t>{3});
}

TEST(SoundIndexFor, CountsEligibleSignalsAndGivesTheirPlaceInTheWholeList) {
  const struct {
    std::vector<bool> list;
    int32_t k;
    uint8_t index;
  } cases[] = {
      {{}, 1, 255},
      {{false, true, false, true}, 1, 2},
      {{false, true, false, true}, 2, 4},
      {{false, true, false, true}, 3, 255},
      {{true}, 0, 255},
  };
  for (const auto& c : cases) EXPECT_EQ(brolaj::SoundIndexFor(c.list, c.k), c.index) << c.k;
  std::vector<bool> long_list(300, false);
  long_list[279] = true;
  EXPECT_EQ(brolaj::SoundIndexFor(long_list, 1), 255) << "a place beyond a byte";
  long_list[253] = true;
  EXPECT_EQ(brolaj::SoundIndexFor(long_list, 1), 254);
}

TEST(MessageDialog, TitleIsCutTo80AndNeverClosesByDefault) {
  MessageDialog d(tv::TRect(0, 0, 40, 7), std::string(90, 'T'));
  EXPECT_EQ(d.title.size(), 80u);
  EXPECT_EQ(d.Deadline, brolaj::kNever);
  EXPECT_FALSE(d.Played);
  EXPECT_EQ(d.SoundIndex, 255);
}

}  // namespace
