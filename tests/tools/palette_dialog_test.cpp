// The colour palette editor on a headless screen: its layout with the suite's groups, editing
// an area's colours with O~K~ and Cancel, the colour register steps at their ends, loading
// and saving ".SAV" files (the extension upper-cased, the 88-byte size, the unused byte kept)
// with the messages of each refusal, and the monochrome selector.
#include "tools/palette_dialog.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/suite_app.h"
#include "platform/dos/current_directory.h"
#include "platform/term/headless_back_end.h"
#include "platform/term/key_codes.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace {

constexpr uint16_t kbCtrlY = 0x0019;
uint16_t Alt(char c) { return term::GetAltCode(uint8_t(c)); }

class RecordingPalette : public pc::VideoPalette {
 public:
  void SetPaletteRegister(int index, uint8_t egaColour) override { calls.emplace_back(index, egaColour); }
  std::vector<std::pair<int, uint8_t>> calls;
};

// 71 palette bytes of `attribute`, the unused byte, registers 0x20 + i.
std::string PaletteBytes(uint8_t attribute, uint8_t reserved) {
  std::string bytes(71, char(attribute));
  bytes += char(reserved);
  for (int i = 0; i < 16; ++i) bytes += char(0x20 + i);
  return bytes;
}

class PaletteDialogTest : public ::testing::Test {
 protected:
  PaletteDialogTest() : cd(dir.path()), screen(80, 25), app(screen) {
    app.Init();
    dos::GetCurrentDirectory(here);
    here += '\\';
    brolaj::PaletteName = "Vostrel.sav";
    brolaj::PaletteRegisters = brolaj::kDefaultPaletteRegisters;
    brolaj::PaletteReserved = 0;
    // The desktop's entry: yellow on magenta, so the background selector marks colour 5.
    std::array<uint8_t, 71> pal{};
    const auto entries = app.GetPalette()->Entries();
    std::copy_n(entries.begin(), 71, pal.begin());
    pal[0] = 0x5E;
    app.SetAppPalette(tv::TPalette(pal));
  }
  ~PaletteDialogTest() override {
    brolaj::PaletteName = "Vostrel.sav";
    brolaj::PaletteRegisters = brolaj::kDefaultPaletteRegisters;
    brolaj::PaletteReserved = 0;
  }
  uint8_t Entry(int n) { return app.GetPalette()->Entries()[size_t(n - 1)]; }
  // Chooses `name` in the file chooser that the key `button` opens.
  void Choose(char button, const std::string& name) {
    screen.Key(Alt(button)).Key(kbCtrlY).Type(name).Key(tv::kbEnter);
  }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
  term::HeadlessBackEnd screen;
  tv::TApplication app;
  RecordingPalette video;
  std::string here;
};

TEST_F(PaletteDialogTest, LayoutWithTheSuitesGroups) {
  screen.Do([&] {
    // 61 x 20 centred on the 23 rows of the desktop: column 9, screen row 2.
    EXPECT_EQ(screen.TextAt(9, 2, 30), "╔═[■]═════════════════════ Col");
    EXPECT_EQ(screen.TextAt(11, 3, 28), "Paleta curenta: Vostrel.sav ");
    // Labels draw a space before their text; list items start one column in.
    EXPECT_EQ(screen.TextAt(11, 4, 6), " Grup ");
    EXPECT_EQ(screen.TextAt(29, 4, 5), " Zona");
    EXPECT_EQ(screen.TextAt(54, 4, 9), " Cerneala");
    EXPECT_EQ(screen.TextAt(54, 10, 7), " H\xC3\xAErtie");  // î
    const char* groups[] = {"Fundal", "Meniu", "Dialog", "Display", "Help", "Bara inform."};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(screen.TextAt(13, 5 + i, 12).rfind(groups[i], 0), 0u) << i;
    EXPECT_EQ(screen.TextAt(31, 5, 7), "Culoare");
    // The marks: yellow (14) among the foregrounds, magenta (5) among the backgrounds.
    EXPECT_EQ(screen.TextAt(54, 8, 12), "███████◘████");
    EXPECT_EQ(screen.TextAt(54, 12, 12), "████◘███████");
    EXPECT_EQ(screen.TextAt(53, 16, 14), "Text Text Text") << "the sample";
    EXPECT_EQ(screen.AttrAt(53, 16), 0x5E);
    EXPECT_TRUE(screen.Contains("Dec"));
    EXPECT_TRUE(screen.Contains("Alege pal"));
    EXPECT_TRUE(screen.Contains("Salveaza ca"));
    EXPECT_FALSE(screen.Contains("Highlight")) << "a colour screen hides the monochrome selector";
  });
  // The third group's items, the sample following the focused item.
  screen.Key(tv::kbDown).Key(tv::kbDown).Do([&] {
    EXPECT_EQ(screen.TextAt(31, 5, 6), "Chenar");
    EXPECT_EQ(screen.AttrAt(53, 16), Entry(33));
  });
  screen.Key(tv::kbEsc);
  brolaj::EditPalette(&video);
}

TEST_F(PaletteDialogTest, OkTakesTheEditedColoursCancelDropsThem) {
  for (const bool ok : {false, true}) {
    // Tab to the foreground selector, one colour on: yellow (14) becomes white (15).
    screen.Key(tv::kbTab).Key(tv::kbTab).Key(tv::kbRight);
    screen.Do([&] { EXPECT_EQ(screen.AttrAt(53, 16), 0x5F); });
    screen.Key(ok ? tv::kbEnter : tv::kbEsc);
    brolaj::EditPalette(&video);
    EXPECT_EQ(Entry(1), ok ? 0x5F : 0x5E);
  }
}

TEST_F(PaletteDialogTest, DecAndIncStepTheRegisterOfTheBackgroundColour) {
  const struct {
    uint8_t before;
    char button;
    uint8_t after;
  } cases[] = {{0x14, 'I', 0x15}, {0x14, 'D', 0x13}, {0, 'D', 0}, {255, 'I', 255}};
  for (const auto& c : cases) {
    brolaj::PaletteRegisters[5] = c.before;
    video.calls.clear();
    screen.Key(Alt(c.button)).Key(tv::kbEsc);
    brolaj::EditPalette(&video);
    EXPECT_EQ(brolaj::PaletteRegisters[5], c.after) << "not undone by Cancel";
    if (c.before == c.after) {
      EXPECT_TRUE(video.calls.empty());
    } else {
      EXPECT_EQ(video.calls, (std::vector<std::pair<int, uint8_t>>{{5, c.after}}));
    }
  }
}

TEST_F(PaletteDialogTest, LoadingTakesPaletteAndRegistersAtOnceAndCancelKeepsThem) {
  testing_support::WriteFile(dir / "CULORI.sav", PaletteBytes(0x1E, 0x42));
  Choose('A', "CULORI.sav");
  screen.Do([&] { EXPECT_TRUE(screen.Contains("Paleta curenta: " + here + "CULORI.sav")); });
  screen.Key(tv::kbEsc);
  brolaj::EditPalette(&video);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(brolaj::PaletteName, here + "CULORI.sav");
  EXPECT_EQ(Entry(1), 0x1E);
  EXPECT_EQ(Entry(71), 0x1E);
  EXPECT_EQ(brolaj::PaletteReserved, 0x42);
  ASSERT_EQ(video.calls.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(video.calls[size_t(i)], (std::pair<int, uint8_t>{i, uint8_t(0x20 + i)}));
}

TEST_F(PaletteDialogTest, FilesThatAreNoPaletteAreRefusedAndTheDialogStays) {
  testing_support::WriteFile(dir / "CULORI.PAL", PaletteBytes(0x1E, 0));
  testing_support::WriteFile(dir / "SCURT.SAV", PaletteBytes(0x1E, 0).substr(1));
  testing_support::WriteFile(dir / "LUNG.SAV", PaletteBytes(0x1E, 0) + "x");
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"CULORI.PAL", "Acest fisier nu este paleta de culori..."},
      {"LIPSA.SAV", "Nu exista acest fisier de paleta..."},
      {"SCURT.SAV", "Format fisier de paleta invalid..."},  // 87 bytes
      {"LUNG.SAV", "Format fisier de paleta invalid..."},   // 89 bytes
  };
  for (const auto& c : cases) {
    ui.Answer(tv::cmOK);
    Choose('A', c.name);
  }
  screen.Key(tv::kbEsc);
  brolaj::EditPalette(&video);
  ASSERT_EQ(ui.messages().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ui.messages()[i].text, cases[i].message) << cases[i].name;
    EXPECT_EQ(ui.messages()[i].flags, 0x0401);
  }
  EXPECT_EQ(brolaj::PaletteName, "Vostrel.sav");
  EXPECT_EQ(Entry(1), 0x5E);
  EXPECT_TRUE(video.calls.empty());
}

TEST_F(PaletteDialogTest, SavingWritesTheApplicationsPaletteNotTheOneBeingEdited) {
  brolaj::PaletteRegisters[3] = 0x77;
  std::string expected(app.GetPalette()->Entries().begin(), app.GetPalette()->Entries().begin() + 71);
  expected += '\0';  // a new file
  expected.append(brolaj::PaletteRegisters.begin(), brolaj::PaletteRegisters.end());

  screen.Key(tv::kbTab).Key(tv::kbTab).Key(tv::kbRight);  // edited, not yet O~K~
  ui.Answer(tv::cmOK);
  Choose('S', "NOU.TXT");
  Choose('S', "NOU.SAV");
  screen.Key(tv::kbEsc);
  brolaj::EditPalette(&video);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Extensie obligatorie: \".SAV\"...");
  EXPECT_EQ(testing_support::ReadFile(dir / "NOU.SAV"), expected);
  EXPECT_FALSE(std::filesystem::exists(dir / "NOU.TXT"));
  EXPECT_EQ(brolaj::PaletteName, here + "NOU.SAV");
}

TEST_F(PaletteDialogTest, SavingOverAPaletteFileKeepsItsUnusedByte) {
  testing_support::WriteFile(dir / "VECHI.SAV", PaletteBytes(0x1E, 0x42));
  Choose('S', "VECHI.SAV");
  screen.Key(tv::kbEsc);
  brolaj::EditPalette(&video);
  const std::string saved = testing_support::ReadFile(dir / "VECHI.SAV");
  ASSERT_EQ(saved.size(), 88u);
  EXPECT_EQ(uint8_t(saved[0]), 0x5E);
  EXPECT_EQ(uint8_t(saved[71]), 0x42);
  EXPECT_EQ(brolaj::PaletteReserved, 0x42);
}

TEST_F(PaletteDialogTest, AMonochromeScreenShowsTheMonochromeSelector) {
  app.paletteKind = tv::AppPaletteKind::apMonochrome;
  screen.Do([&] {
    EXPECT_TRUE(screen.Contains("Highlight"));
    EXPECT_TRUE(screen.Contains("Underline"));
    EXPECT_FALSE(screen.Contains("Cerneala"));
  });
  // Down the selector from Normal to Highlight: the attribute 0x0F.
  screen.Key(tv::kbTab).Key(tv::kbTab).Key(tv::kbDown).Key(tv::kbEnter);
  brolaj::EditPalette(&video);
  EXPECT_EQ(Entry(1), 0x0F);
  app.paletteKind = tv::AppPaletteKind::apColor;
}

}  // namespace
