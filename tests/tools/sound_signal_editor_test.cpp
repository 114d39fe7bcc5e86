// The sound-signal editor on a headless screen: where it opens, paging with a new signal past
// the end and "Prima inregistrare !" before the first, deleting the only signal, keys played
// as notes while typing, the test button, Esc after paging, a field out of range, and the
// entries it must leave as they were read. The list is saved and loaded again at the end.
#include "tools/sound_signal_editor.h"

#include <gtest/gtest.h>

#include "app/stream_types.h"
#include "platform/term/headless_back_end.h"
#include "platform/term/key_codes.h"
#include "platform/tv/application.h"
#include "support/recording_speaker.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "tools/firm_record.h"
#include "tools/sound_signals.h"

namespace {

using brolaj::SoundSignal;
using Tones = std::vector<std::pair<uint32_t, uint32_t>>;

uint16_t Alt(char c) { return term::GetAltCode(uint8_t(c)); }

class SoundSignalEditorTest : public ::testing::Test {
 protected:
  SoundSignalEditorTest() : cd(dir.path()), screen(80, 25), app(screen) {
    brolaj::RegisterStreamTypes();
    brolaj::SoundSignalList = std::make_unique<streams::TCollection>(256, 256);
    app.Init();
  }
  ~SoundSignalEditorTest() override { brolaj::SoundSignalList.reset(); }

  void Add(uint8_t ton, uint8_t tempo, uint16_t inactive, std::string song1) {
    auto s = std::make_unique<SoundSignal>();
    s->Ton = ton;
    s->Tempo = tempo;
    s->Inactive = inactive;
    s->Song1 = std::move(song1);
    s->Song2 = s->Song3 = "";
    brolaj::SoundSignalList->Insert(std::move(s));
  }
  int Count() { return brolaj::SoundSignalList->Count(); }
  const SoundSignal& At(int n) { return *brolaj::SignalAt(n - 1); }
  // The editor's number line, on screen row 5 from column 13.
  std::string NumberLine() { return screen.TextAt(13, 5, 13); }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
  testing_support::RecordingSpeaker speaker;
  term::HeadlessBackEnd screen;
  tv::TApplication app;
};

TEST_F(SoundSignalEditorTest, OpensOnTheLastSignalAndPagesPastTheEndToANewOne) {
  brolaj::LoadSoundSignals();  // the five built-in signals
  screen.Do([&] {
    EXPECT_EQ(NumberLine(), " Nr crt : 5  ");
    EXPECT_TRUE(screen.Contains("═ Semnale sonore ═"));
    EXPECT_TRUE(screen.Contains("  Song1        ddf     hhb"));  // the end of a long song shows
  });
  screen.Key(Alt('P')).Do([&] {
    EXPECT_EQ(NumberLine(), " Nr crt : 4  ");
    EXPECT_TRUE(screen.Contains("ss dd dvdd"));
  });
  screen.Key(Alt('U')).Key(Alt('U')).Do([&] {
    EXPECT_EQ(NumberLine(), " Nr crt : 6  ");
    EXPECT_FALSE(screen.Contains("ddf"));
  });
  screen.Key(Alt('K'));
  brolaj::EditSoundSignals();
  ASSERT_EQ(Count(), 6) << "the new signal is saved with the others";
  EXPECT_EQ(At(6).Ton, 0);
  EXPECT_EQ(At(6).Tempo, 0);
  EXPECT_EQ(At(6).Inactive, 0);
  EXPECT_EQ(At(6).Song1.value_or(""), "");
  EXPECT_EQ(brolaj::ActiveSignalCount, 1);
  EXPECT_TRUE(std::filesystem::exists(dir / "Noises.dat"));
}

TEST_F(SoundSignalEditorTest, PrevAtTheFirstSignalSaysSo) {
  Add(1, 10, 1, "A");
  ui.Answer(tv::cmOK);
  screen.Key(Alt('P')).Do([&] { EXPECT_EQ(NumberLine(), " Nr crt : 1  "); }).Key(tv::kbEsc);
  brolaj::EditSoundSignals();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Prima inregistrare !");
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
}

TEST_F(SoundSignalEditorTest, DeletingTheOnlySignalLeavesANewEmptyOne) {
  Add(3, 50, 1, "DD");
  screen.Key(Alt('S')).Do([&] {
    EXPECT_EQ(NumberLine(), " Nr crt : 1  ");
    EXPECT_FALSE(screen.Contains("DD"));
  });
  screen.Key(tv::kbEsc);
  brolaj::EditSoundSignals();
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(At(1).Ton, 0);
  EXPECT_EQ(At(1).Song1.value_or(""), "");
  EXPECT_EQ(At(1).Inactive, 0);
}

TEST_F(SoundSignalEditorTest, KeysPlayAsTheyAreTypedAndTestPlaysTheSignal) {
  Add(2, 30, 1, "");
  // To the first song: typed notes sound with the Ton and Tempo shown; "q" is no note.
  screen.Key(Alt('1')).Type("hq");
  screen.Do([&] { EXPECT_EQ(speaker.tones, (Tones{{880, 30}})); });
  // The tempo field is given 40: its own keys sound with the tempo shown before them.
  screen.Key(Alt('E')).Key(tv::kbEnd).Key(tv::kbBack).Key(tv::kbBack).Type("4").Type("0");
  screen.Key(Alt('T'));
  screen.Key(Alt('K'));
  brolaj::EditSoundSignals();
  // '4' at tempo "" (0); '0' is no note; then the test: "hq" at Ton 2, Tempo 40.
  EXPECT_EQ(speaker.tones, (Tones{{880, 30}, {220, 0}, {880, 40}}));
  EXPECT_EQ(At(1).Song1, "hq");
  EXPECT_EQ(At(1).Tempo, 40);
}

TEST_F(SoundSignalEditorTest, EscKeepsWhatPagingStoredButNotTheFieldsShown) {
  Add(1, 10, 1, "A");
  Add(1, 10, 1, "B");
  screen.Key(Alt('1')).Key(tv::kbEnd).Type("k").Key(Alt('P'));  // stored into signal 2
  screen.Key(Alt('1')).Key(tv::kbEnd).Type("z").Key(tv::kbEsc);  // not stored
  brolaj::EditSoundSignals();
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(At(1).Song1, "A");
  EXPECT_EQ(At(2).Song1, "Bk");
}

TEST_F(SoundSignalEditorTest, ANumberOutOfRangeStopsTheCommand) {
  Add(1, 10, 1, "A");
  Add(1, 10, 1, "B");
  ui.Answer(tv::cmOK);
  screen.Key(Alt('O')).Key(tv::kbEnd).Key(tv::kbBack).Type("300").Key(Alt('P'));
  screen.Do([&] { EXPECT_EQ(NumberLine(), " Nr crt : 2  "); }).Key(tv::kbEsc);
  brolaj::EditSoundSignals();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find("Numarul trebuie sa fie intre"), std::string::npos);
  EXPECT_EQ(At(2).Ton, 1);
}

TEST_F(SoundSignalEditorTest, PagingLeavesEntriesAsTheyWereRead) {
  Add(200, 70, 7, std::string(60, 'k'));  // Ton above 125, Inactive 7, a song longer than the field
  brolaj::SoundSignalList->Insert(std::make_unique<brolaj::FirmRecord>());  // no signal
  screen.Key(Alt('P')).Key(Alt('U')).Key(Alt('K'));
  brolaj::EditSoundSignals();
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(At(1).Ton, 200);
  EXPECT_EQ(At(1).Inactive, 7);
  EXPECT_EQ(At(1).Song1, std::string(60, 'k'));
  EXPECT_EQ(brolaj::SignalAt(1), nullptr);
}

}  // namespace
